/*
 * Pins how a typed line is classified, what an illegal name is told, and where the review list
 * pauses. The first two tests run tables of lines through ExamineTypedLine, and the third compares
 * ReviewPausesBefore with a written-out list of pauses. A failure prints the line concerned, so a
 * table row can be found without a debugger.
 */
#include "manual/typed_name.h"

#include <gtest/gtest.h>

namespace fwgt::manual {
namespace {

// Puts the text in slot 1, whose sign decides the mode, and sets the count to 1, without which the
// filter would ignore it.
Restrictions Only(const char* restriction) {
  Restrictions r;
  r.at(1) = restriction;
  r.count = 1;
  return r;
}

TEST(TypedNameTest, ChecksInTheirOrder) {
  using enum TypedLineKind;
  struct Case {
    const char* line;
    const char* restriction;
    TypedLineKind kind;
    // The name expected back, upper-cased and without its trailing dot. It is filled for
    // restricted names as well as accepted ones, and empty for the other kinds.
    const char* name;
  } cases[] = {
      {"c:\\files\\*.zip", "", kListing, ""},
      {"D:\\", "", kListing, ""},
      {"\\mysub\\*.zip/w", "", kListing, ""},
      {"/home/me/dl/*.zip", "", kListing, ""},
      // Only drives A to D list; any other drive is a name with a backslash.
      {"e:\\files\\*.zip", "", kIllegal, ""},
      {"c:files", "", kAccepted, "C:FILES"},
      {"dir", "", kDirCommand, ""},
      {"DiR", "", kDirCommand, ""},
      {"dir c:", "", kAccepted, "DIR C:"},
      {"", "", kEnd, ""},
      {".PROFILE", "", kIllegal, ""},
      {"A..B", "", kIllegal, ""},
      {"*.ZIP", "", kIllegal, ""},
      {"SUB\\FILE", "", kIllegal, ""},
      // A "/" inside a line makes no listing and no name, as a backslash does not.
      {"dl/game1.zip", "", kIllegal, ""},
      {"../dl", "", kIllegal, ""},
      {"~/dl/*.zip", "", kListing, ""},
      {"Q,R", "", kIllegal, ""},
      {"\"QUOTED", "", kIllegal, ""},
      // Illegal comes before too long.
      {"*234567890123", "", kIllegal, ""},
      {"1234567890123", "", kTooLong, ""},
      {"123456789012.", "", kTooLong, ""},
      {"12345678.012", "", kAccepted, "12345678.012"},
      {"file.", "", kAccepted, "FILE"},
      {".", "", kIllegal, ""},
      {"X.", "", kAccepted, "X"},
      {"a b?:.zip", "", kAccepted, "A B?:.ZIP"},
      {"mail.qwk", "-QWK", kRestricted, "MAIL.QWK"},
      {"readme", "+ZIP", kRestricted, "README"},
      {"file.arc", "+ZIP", kRestricted, "FILE.ARC"},
      {"file.zip", "+ZIP", kAccepted, "FILE.ZIP"},
      // The dot goes before the restrictions look at the extension.
      {"mail.qwk.", "-QWK", kRestricted, "MAIL.QWK"},
  };
  for (const Case& c : cases) {
    // An empty text means no restrictions at all, with a count of 0, rather than one blank
    // restriction.
    Restrictions r = *c.restriction ? Only(c.restriction) : Restrictions{};
    TypedLine got = ExamineTypedLine(c.line, r);
    EXPECT_EQ(c.kind, got.kind) << c.line;
    EXPECT_EQ(c.name, got.name) << c.line;
  }
}

// An illegal name is told why, in a line that fits the row the refusal wipes.
TEST(TypedNameTest, AnIllegalNameSaysWhy) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"dl/game1.zip",
       "A name holds no \"/\" or \"\\\": a directory listing begins with \\, / or c:\\."},
      {"../dl", "A name holds no \"/\" or \"\\\": a directory listing begins with \\, / or c:\\."},
      {"e:\\files",
       "A name holds no \"/\" or \"\\\": a directory listing begins with \\, / or c:\\."},
      {".profile", "A name cannot begin with a dot."},
      {"a..b", "A name cannot hold two dots in a row."},
      {"*.zip", "A name cannot hold \"*\"."},
      {"q,r", "A name cannot hold a comma, nor begin with a quote."},
  };
  for (const Case& c : cases) {
    const TypedLine got = ExamineTypedLine(c.line, Restrictions{});
    EXPECT_EQ(TypedLineKind::kIllegal, got.kind) << c.line;
    EXPECT_EQ(c.why, got.why) << c.line;
    // The longest of these reasons has 72 characters, so a rewording has little room to grow.
    EXPECT_LE(got.why.size(), 75u) << c.line;
  }
}

TEST(TypedNameTest, ReviewPausesAfterEachScreenfulUpToTheTenth) {
  // Running past 181 proves that the pauses stop: 201, 221 and 241 also begin a group of 20 but
  // must not pause.
  for (long line = 1; line <= 250; ++line) {
    const bool expected = line == 21 || line == 41 || line == 61 || line == 81 || line == 101 ||
                          line == 121 || line == 141 || line == 161 || line == 181;
    EXPECT_EQ(expected, ReviewPausesBefore(line)) << line;
  }
}

}  // namespace
}  // namespace fwgt::manual
