#include "print/report_layout.h"

#include <algorithm>
#include <cstdio>

#include "console/number_format.h"
#include "display/stamp_line.h"
#include "run/constants.h"

namespace fwgt::print {
namespace {

constexpr long kRowsPerPage = 50;

// One report line being built; a text placed at a column is preceded by blanks up to it.
class Line {
 public:
  Line& Add(std::string_view text) {
    text_ += text;
    return *this;
  }
  Line& At(int column, std::string_view text) {
    if (text_.size() < static_cast<std::size_t>(column - 1)) text_.resize(column - 1, ' ');
    return Add(text);
  }
  // Places the text so that its last character is in the given column.
  Line& EndingIn(int column, std::string_view text) {
    return At(column + 1 - static_cast<int>(text.size()), text);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The report file's lines, each ended by CR LF as DOS text files are.
class ReportWriter {
 public:
  explicit ReportWriter(std::string& out) : out_(out) {}
  void Put(const Line& line) { Put(line.text()); }
  void Put(std::string_view text = {}) {
    out_ += text;
    out_ += "\r\n";
  }
  void Empty(int lines) {
    for (int i = 0; i < lines; ++i) Put();
  }

 private:
  std::string& out_;
};

std::string PageText(long page, long page_total) {
  if (page == 1) return "Page 1 of" + console::NumberText(page_total);
  return "Page" + console::NumberOut(page) + "of" + console::NumberText(page_total);
}

// The entry of list position `position` in column `column` (0 to 3) of its row. Positions 100
// and 1000 start one column further left, so that their names line up with those above them.
void AddEntry(Line& line, int column, long position, const Slot& slot) {
  if (column == 0) {
    line.Add(console::NumberDigits(position)).Add(position < 10 ? "  " : " ");
  } else {
    static constexpr int kStart[] = {1, 21, 42, 63};
    const bool one_left = position == 100 || position == 1000;
    line.At(kStart[column] - (one_left ? 1 : 0), console::NumberOut(position));
  }
  line.Add(View(slot));
}

// The rows of the page whose first position is `base`: names run down each column of fifty
// before the next column starts; a last page with fifty names or fewer has one row per name.
void PutRows(ReportWriter& out, std::span<const Slot> names, long base) {
  const long count = static_cast<long>(names.size());
  const long last = std::min(count, base + kNamesPerPage - 1);
  const long rows = std::min(kRowsPerPage, last - base + 1);
  for (long r = 0; r < rows; ++r) {
    Line line;
    for (int column = 0; column < 4; ++column) {
      const long position = base + r + column * kRowsPerPage;
      if (position > last) break;
      AddEntry(line, column, position, names[position - 1]);
    }
    out.Put(line);
  }
}

}  // namespace

int ReportPageLines(int blank_lines) { return 5 + static_cast<int>(kRowsPerPage) + blank_lines; }

std::string ReportDate(const dos::DateTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

std::string ReportTime(const dos::DateTime& now) {
  return display::TwelveHourTime(now.hour, now.minute);
}

std::string ReportText(const ReportInput& in) {
  const long count = static_cast<long>(in.names.size());
  // An empty list still makes one page, so the header never counts zero pages; but it takes
  // the first page's form of a longer report, not the one-page form.
  const long page_total = std::max(1L, (count + kNamesPerPage - 1) / kNamesPerPage);
  const bool one_page_form = count > 0 && page_total == 1;
  // A report of one page ends its right-hand texts a column short of the others.
  const int right_end = one_page_form ? 79 : 80;
  const std::string closing =
      "This document was created on " + ReportDate(in.now) + " at " + ReportTime(in.now);

  std::string text;
  ReportWriter out(text);
  out.Empty(in.top_margin);
  for (long page = 1; page <= page_total; ++page) {
    out.Put(Line()
                .Add("FetchwrightCompendium ")
                .Add(kVersionText)
                .EndingIn(right_end, PageText(page, page_total)));
    out.Put(Line()
                .Add(console::NumberDigits(count))
                .Add(" Files in ")
                .Add(in.title)
                .EndingIn(right_end, in.stamp));
    out.Put();
    PutRows(out, in.names, (page - 1) * kNamesPerPage + 1);
    out.Put();
    out.Put(closing);
    out.Empty(page < page_total ? in.blank_lines : 6);
  }
  return text;
}

}  // namespace fwgt::print
