#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/key.h"

namespace fwgt::console {

/// The escape sequence a terminal sends for one key.
struct KeySequence {
  std::string bytes;
  Key::Special key;
};

/// What the bytes read since an Escape (the Escape included) stand for.
struct SequenceRead {
  enum class Verdict {
    kKey,   // a whole sequence: `key` (kOther for one no terminal here names)
    kMore,  // the start of a sequence: one more byte is needed
    kNone,  // the last byte continues no sequence: the bytes before it are what was sent
  };
  Verdict verdict;
  Key key = {};
};

/// Reads a key's escape sequence against the sequences known (the first one that matches
/// wins), and against the form every function and cursor key's sequence has (ESC [ or ESC O,
/// parameters, one final byte), so that a sequence no terminal here names is one key too and
/// never text.
SequenceRead ReadKeySequence(std::string_view bytes, std::span<const KeySequence> known);

}  // namespace fwgt::console
