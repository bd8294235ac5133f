/*
 * Wraps greedily in one pass: each round takes a run of blanks and the word after it, then either
 * joins both to the line or closes the line and drops the blanks.
 */
#include "console/word_wrap.h"

#include <algorithm>

namespace fwgt::console {

std::vector<std::string> WrapAtWords(std::string_view text, std::size_t width, std::size_t indent) {
  std::vector<std::string> lines;
  std::string line;
  bool has_word = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t word_at = std::min(text.find_first_not_of(' ', at), text.size());
    const std::size_t end = std::min(text.find(' ', word_at), text.size());
    if (word_at == end) break;  // blanks at the end
    const std::string_view gap = text.substr(at, word_at - at);
    const std::string_view word = text.substr(word_at, end - word_at);
    // Without has_word an over-long first word would push an empty line ahead of it. At width 7,
    // "one two" fits exactly (3+1+3), and "three" would make 13, so it breaks.
    if (has_word && line.size() + gap.size() + word.size() > width) {
      lines.push_back(std::move(line));
      line.assign(indent, ' ');
    } else {
      line += gap;
    }
    line += word;
    has_word = true;
    at = end;
  }
  if (has_word) lines.push_back(std::move(line));
  return lines;
}

}  // namespace fwgt::console
