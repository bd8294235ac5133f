#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/log_line.h"

namespace fwgt::update {

/// What the extension pass will do with a download's name.
enum class NameFate {
  kRecorded,  // it goes into the list as it stands
  kDropped,   // it is dropped without a word (empty, a dot, restricted)
  kAsked,     // it needs the repair dialog, whose answer decides
};

/// The downloads of the usage log that the extension pass will look at, kept by the
/// alphabetical pass's reading so that an update reads the log once. Kept are the downloads
/// after EXTEN.FWX's last entry (or the log's mark in it, see datafile/log_marks.h), as far
/// as the extension pass can get before its list is full:
/// each one it records or asks about, whole, and for each run of those it drops, the place of
/// the first alone, where it would find the list full if it is. So the memory kept is bounded
/// by the capacity, however long the log. The extension pass may use them only while it takes
/// the downloads after the entry they were kept for; otherwise (another copy rewrote EXTEN.FWX
/// in between, or the log holds more names to ask about than a list can take) it reads the
/// log again.
class KeptFields {
 public:
  /// Starts keeping, anew, the downloads after `exten_last` for a list of `capacity` records.
  void Begin(Stamp exten_last, long capacity);
  /// True when a download is to be offered: after EXTEN.FWX's last entry, and within reach.
  bool Wants(const Download& download) const {
    return state_ == State::kKeeping && !out_of_reach_ && download.IsAfter(since_);
  }
  /// Offers the download at `index` (counted from 0) among the fields of the log, which Wants
  /// accepted, with what the extension pass will do with its name.
  void Offer(long index, const Download& download, NameFate fate);
  /// While keeping, the last entry that a download must be after to be kept.
  std::optional<Since> KeepsAfter() const {
    return state_ == State::kKeeping ? std::optional<Since>(since_) : std::nullopt;
  }
  /// Ends the keeping once the log has been read to its end, `field_count` fields.
  void Seal(long field_count);
  /// True when the extension pass, against `exten_last`, may take the kept downloads instead
  /// of reading the log.
  bool Serves(Stamp exten_last) const {
    return state_ == State::kSealed && exten_last == exten_last_;
  }

  /// The fields of the log read by the alphabetical pass.
  long field_count() const { return field_count_; }
  std::size_t size() const { return kept_.size(); }
  /// Kept download `k`, its index among the log's fields, and whether only its place is kept
  /// (its name is dropped): then its field is empty.
  long index(std::size_t k) const { return kept_[k].index; }
  bool dropped(std::size_t k) const { return kept_[k].dropped; }
  std::string_view field(std::size_t k) const;

 private:
  struct Kept {
    long index = 0;
    bool dropped = false;
    std::size_t end = 0;  // where its field ends in text_
  };
  enum class State { kOff, kKeeping, kSealed };
  State state_ = State::kOff;
  Stamp exten_last_;
  Since since_{Stamp{}};
  std::size_t capacity_ = 0;
  std::size_t recorded_ = 0;
  std::size_t asked_ = 0;
  bool out_of_reach_ = false;  // the extension pass stops before any download after these
  std::string text_;           // the kept fields, one after the other
  std::vector<Kept> kept_;
  long field_count_ = 0;
};

}  // namespace fwgt::update
