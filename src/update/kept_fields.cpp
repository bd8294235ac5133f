#include "update/kept_fields.h"

#include <algorithm>

namespace fwgt::update {

void KeptFields::Begin(Stamp exten_last, long capacity) {
  *this = KeptFields();
  state_ = State::kKeeping;
  exten_last_ = exten_last;
  since_ = Since(exten_last);
  capacity_ = static_cast<std::size_t>(std::max(capacity, 0L));
}

void KeptFields::Offer(long index, const Download& download, NameFate fate) {
  if (fate == NameFate::kDropped) {
    // While the pass drops names its list does not grow: of a run of them only the first can
    // find it full.
    if (!kept_.empty() && kept_.back().dropped) return;
    kept_.push_back({index, true, text_.size()});
    return;
  }
  // A name to ask about may be dropped by its answer; past a list's worth of them the pass
  // could go on for ever without filling its list, and it reads the log itself.
  if (fate == NameFate::kAsked && ++asked_ > capacity_ + 1) {
    *this = KeptFields();
    return;
  }
  text_.append(download.field());
  kept_.push_back({index, false, text_.size()});
  // One name more than the capacity: the list is full before any download after it.
  if (fate == NameFate::kRecorded && ++recorded_ == capacity_ + 1) out_of_reach_ = true;
}

void KeptFields::Seal(long field_count) {
  if (state_ != State::kKeeping) return;
  state_ = State::kSealed;
  field_count_ = field_count;
}

std::string_view KeptFields::field(std::size_t k) const {
  const std::size_t begin = k == 0 ? 0 : kept_[k - 1].end;
  return std::string_view(text_).substr(begin, kept_[k].end - begin);
}

}  // namespace fwgt::update
