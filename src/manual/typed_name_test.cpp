#include "manual/typed_name.h"

#include <gtest/gtest.h>

namespace fwgt::manual {
namespace {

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
    Restrictions r = *c.restriction ? Only(c.restriction) : Restrictions{};
    TypedLine got = ExamineTypedLine(c.line, r);
    EXPECT_EQ(c.kind, got.kind) << c.line;
    EXPECT_EQ(c.name, got.name) << c.line;
  }
}

TEST(TypedNameTest, ReviewPausesAfterEachScreenfulUpToTheTenth) {
  for (long line = 1; line <= 250; ++line) {
    const bool expected = line == 21 || line == 41 || line == 61 || line == 81 || line == 101 ||
                          line == 121 || line == 141 || line == 161 || line == 181;
    EXPECT_EQ(expected, ReviewPausesBefore(line)) << line;
  }
}

}  // namespace
}  // namespace fwgt::manual
