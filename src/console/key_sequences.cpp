/*
 * Decides whether the bytes since an Escape are a whole key, the start of one or no sequence at
 * all. The known sequences are tried first, and the general form counts only when none of them
 * matches or could still match. Nothing is kept between calls, so each call needs the whole run of
 * bytes again.
 */
#include "console/key_sequences.h"

namespace fwgt::console {

namespace {

constexpr char kEsc = '\x1b';

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3f; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2f; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7e; }

// The form of a control sequence: ESC, "[" or "O", parameters, intermediates, one final
// byte; the Linux console's function keys add a second "[" before their final letter.
SequenceRead::Verdict ByForm(std::string_view bytes) {
  using enum SequenceRead::Verdict;
  if (bytes.size() < 2) return kMore;
  if (bytes[1] != '[' && bytes[1] != 'O') return kNone;
  std::size_t at = 2;
  // "[" is itself a final byte, so without this branch ESC [ [ would count as a whole key and its
  // last letter would be left over as text.
  if (bytes[1] == '[' && bytes.size() > 2 && bytes[2] == '[') {
    if (bytes.size() == 3) return kMore;
    return bytes.size() == 4 && IsFinal(bytes[3]) ? kKey : kNone;
  }
  while (at < bytes.size() && IsParameter(bytes[at])) ++at;
  while (at < bytes.size() && IsIntermediate(bytes[at])) ++at;
  if (at == bytes.size()) return kMore;
  if (!IsFinal(bytes[at])) return kNone;
  return at + 1 == bytes.size() ? kKey : kNone;
}

}  // namespace

SequenceRead ReadKeySequence(std::string_view bytes, std::span<const KeySequence> known) {
  using enum SequenceRead::Verdict;
  if (bytes.empty() || bytes[0] != kEsc) return {kNone};
  bool longer_known = false;
  for (const KeySequence& s : known) {
    if (s.bytes == bytes) return {kKey, Key::Of(s.key)};
    if (s.bytes.size() > bytes.size() && s.bytes.starts_with(bytes)) longer_known = true;
  }
  // Waiting comes before the form test, or a short run that already looks complete would cut off a
  // longer known sequence.
  if (longer_known) return {kMore};
  const SequenceRead::Verdict verdict = ByForm(bytes);
  return {verdict, verdict == kKey ? Key::Of(Key::Special::kOther) : Key()};
}

}  // namespace fwgt::console
