#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fwgt::printer {

/// The text with the letters a to z in upper case: a spooler's names and options are ASCII,
/// whatever the locale.
std::string AsciiUpper(std::string_view text);

/// The height of the sheet a spooler's paper name stands for, in hundredths of a point
/// (1/7200 inch): a driver's size name ("A4", "Letter", "Letter.Fullbleed", "A4Small"), or a
/// name that carries its size ("iso_a4_210x297mm", "na_letter_8.5x11in", "w595h842",
/// "Custom.210x297mm", "69x95mm"). nullopt for a name not known, and for a height outside 2 to
/// 40 inches, which no sheet has.
std::optional<long> SheetHeight(std::string_view paper);

/// The line pitch, written as the spooler's lpi option takes it ("6", "5.65"), at which
/// `lines` lines fill a sheet of that height: the lines divided by the height in inches,
/// rounded up to the hundredth, so that the sheet holds those lines and not one more.
std::string LinesPerInch(int lines, long sheet_height);

/// The default choice of the PageSize option in a queue's option listing, one option a line
/// as "PageSize/Media Size: Letter *A4 A5" ("A4"); nullopt when the listing has none.
std::optional<std::string> DefaultPageSize(std::string_view listing);

/// True when a queue's option listing lists an option: the queue has a driver. A raw queue
/// lists none.
bool ListsOptions(std::string_view listing);

}  // namespace fwgt::printer
