#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields/field_reader.h"
#include "update/log_line.h"

namespace fwgt::update {

/// The fields of the usage log that the extension pass will look at, kept by the alphabetical
/// pass so that an update reads the log once. The extension pass may use them only while the
/// log is unchanged and EXTEN.FWX has the last entry they were kept for; otherwise it reads
/// the log again.
class KeptFields {
 public:
  /// Starts keeping, anew, the new downloads after `exten_last`.
  void Begin(Stamp exten_last);
  /// Offers the download field at `index` (counted from 0) among the fields of the log, kept
  /// when it is after EXTEN.FWX's last entry. Past a bound on what is kept, keeping stops and
  /// the extension pass will read the log again.
  void Offer(long index, const Download& download);
  /// While keeping, the last entry that a download must be after to be kept.
  std::optional<Since> KeepsAfter() const {
    return state_ == State::kKeeping ? std::optional<Since>(since_) : std::nullopt;
  }
  /// Ends the keeping once the log, in the given version, has been read to its end.
  void Seal(long field_count, std::optional<files::FileVersion> log);
  /// True when the extension pass, against `exten_last`, may take the kept fields instead of
  /// reading the log, now at `log`.
  bool Serves(Stamp exten_last, const std::optional<files::FileVersion>& log) const;

  /// The fields of the log read by the alphabetical pass.
  long field_count() const { return field_count_; }
  std::size_t size() const { return indexes_.size(); }
  /// Kept field `k` and its index among the log's fields.
  long index(std::size_t k) const { return indexes_[k]; }
  std::string_view field(std::size_t k) const;

 private:
  enum class State { kOff, kKeeping, kSealed };
  State state_ = State::kOff;
  Stamp exten_last_;
  Since since_{Stamp{}};
  std::string text_;               // the kept fields, one after the other
  std::vector<std::size_t> ends_;  // where each ends in text_
  std::vector<long> indexes_;
  long field_count_ = 0;
  std::optional<files::FileVersion> log_;
};

}  // namespace fwgt::update
