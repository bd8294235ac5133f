#include "update/kept_fields.h"

namespace fwgt::update {

namespace {

// Room for the new downloads of any usual update, and little memory however long the log
// or its lines; an update that would need more reads the log twice.
constexpr std::size_t kMostFields = 10'000;
constexpr std::size_t kMostBytes = 1 << 20;

}  // namespace

void KeptFields::Begin(Stamp exten_last) {
  *this = KeptFields();
  state_ = State::kKeeping;
  exten_last_ = exten_last;
  since_ = Since(exten_last);
}

void KeptFields::Offer(long index, const Download& download) {
  if (state_ != State::kKeeping || !download.IsAfter(since_)) return;
  const std::string_view field = download.field();
  if (indexes_.size() == kMostFields || text_.size() + field.size() > kMostBytes) {
    *this = KeptFields();
    return;
  }
  text_.append(field);
  ends_.push_back(text_.size());
  indexes_.push_back(index);
}

void KeptFields::Seal(long field_count, std::optional<files::FileVersion> log) {
  if (state_ != State::kKeeping || !log) return;
  state_ = State::kSealed;
  field_count_ = field_count;
  log_ = log;
}

bool KeptFields::Serves(Stamp exten_last, const std::optional<files::FileVersion>& log) const {
  return state_ == State::kSealed && exten_last == exten_last_ && log == log_;
}

std::string_view KeptFields::field(std::size_t k) const {
  std::size_t begin = k == 0 ? 0 : ends_[k - 1];
  return std::string_view(text_).substr(begin, ends_[k] - begin);
}

}  // namespace fwgt::update
