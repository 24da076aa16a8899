/*
 * Checks how single words are read out of a GSI line. GetWordText finds a word by its key and cuts
 * out its text, GetWordValue makes a scaled number of it, and GetPointId strips the padding from
 * the point word. The last test holds the short way for the usual sixteen-character point word
 * against the general PointIdAt, which must give the same id wherever the short way accepts a
 * word.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gsi_line.h"
#include "gsi_word.h"
#include "kestrova/kestrova.h"
#include "sixteen_digit_word.h"

namespace kestrova {
namespace {

using test::Words;

struct WordTextCase {
  const char* name;
  // Owns its text: Words returns a temporary string, and a view of it would dangle once the table
  // is built.
  std::string line;
  const char* key;
  const char* text;
};

// The text starts six characters after the start of the key and runs to the next blank or the line
// end; then its ends are trimmed. In "*110001+0000000000000012" the sixth character behind the "*"
// is the last 1 of the block number, so the text is "1+0000000000000012". A blank right at that
// place gives an empty text.
TEST(GetWordText, CutsTheValueBehindAKeyAtAWordStart) {
  const WordTextCase cases[] = {
      {"sign and sixteen digits", Words({"*110001+0000000000000012", "21.324+0000000012345678"}), "21.",
       "+0000000012345678"},
      {"point word keeps the last block digit", Words({"*110001+0000000000000012"}), "*11", "1+0000000000000012"},
      {"missing key", Words({"*110001+0000000000000012"}), "22.", ""},
      {"last word ends at the line end", "*110001+0000000000000012 21.324+0000000012345678", "21.",
       "+0000000012345678"},
      {"line end after a CR", "21.324+0000000012345678\r", "21.", "+0000000012345678"},
      {"six characters after the key start", "21.324", "21.", ""},
      {"seven characters, no blank", "21.324+", "21.", "+"},
      {"blank right at the value start", "21.324 +1 ", "21.", ""},
      {"first word of two wins", Words({"21.324+0000000000000001", "21.324+0000000000000002"}), "21.",
       "+0000000000000001"},
      {"key inside a point id is no key", Words({"*110001+0000000000A21.5", "21.324+0000000000000007"}), "21.",
       "+0000000000000007"},
      {"key inside a point id only", Words({"*110001+0000000000A21.5"}), "21.", ""},
      {"key after a tab", "\t21.324+0000000000000100 ", "21.", "+0000000000000100"},
      {"key after a no-break space is no key",
       "\xa0"
       "21.324+0000000000000100 ",
       "21.", ""},
      {"trims tab, CR and no-break space", "21.324\xa0+123\t\r ", "21.", "+123"},
      {"bytes above 127 stay",
       Words({"*110001+000000000\xe6\xb5\x8b\xe7\x82\xb9"
              "01"}),
       "*11",
       "1+000000000\xe6\xb5\x8b\xe7\x82\xb9"
       "01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetWordText(c.line, c.key), c.text);
  }
}

// The number is divided by 100000, so 12345678 gives 123.45678. A D starts an exponent as E would:
// 1D2 is 100, which gives 0.001. Any other letter ends the number, and what stands before it
// counts.
TEST(GetWordValue, ReadsTheNumberAndScalesIt) {
  const struct {
    const char* word;
    double value;
  } cases[] = {
      {"21.324+0000000012345678", 123.45678}, {"21.324-0000000000123456", -1.23456},
      {"21.324+00000000000000A1", 0.0},  // the number stops at "A"
      {"21.324+0000000000000001", 0.00001},   {"21.324+000000000000001D2", 0.001},
      {"21.324+00000000000000x1", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(GetWordValue(Words({c.word}), "21."), c.value);
  }
  EXPECT_EQ(GetWordValue("21.324+0000000012345678", "21."), 123.45678) << "value at the line end";
  // -0.0 and 0.0 compare equal, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(GetWordValue(Words({"21.324-0000000000000000"}), "21."))) << "-0 keeps its sign";
  EXPECT_EQ(GetWordValue(Words({"22.324+0000000012345678"}), "21."), 0.0) << "missing word";
}

// Only the zeros in front go: A000 keeps its own, and so do zeros behind a byte above 127. An id
// of nothing but zeros, an empty value and a missing point word all give "0".
TEST(GetPointId, DropsThePaddingButNothingElse) {
  const struct {
    std::string line;
    const char* id;
  } cases[] = {
      {Words({"*110001+0000000000000012", "21.324+0000000012345678"}), "12"},
      {Words({"*110001+00000000000PT012"}), "PT012"},
      {Words({"*110001+0000000000000000"}), "0"},
      {Words({"*110001+000000000000A000"}), "A000"},
      {Words({"110001+00000012", "21.324+12345678"}), "0"},  // GSI-8: no "*" before word 11
      {"*110001+0000000000000012", "12"},                    // ends at the line end
      {Words({"*110001+"}), "0"},
      {Words({"*110001"}), "0"},
      {Words({"*110001+00000000\xff\x80"
              "000001"}),
       "\xff\x80"
       "000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(GetPointId(c.line), c.id);
  }
}

// The point id read from the bytes of the usual GSI-16 word is PointIdAt's, and
// any word whose text trimming or cutting would change is left to PointIdAt.
TEST(ReadSixteenCharPointId, AgreesWithPointIdAt) {
  // The refused words have seventeen or fifteen characters behind the sign, or a blank, tab,
  // no-break space or control character in a place where the general way might cut or trim.
  const struct {
    std::string line;
    bool taken;
  } cases[] = {
      {Words({"*110001+0000000000000012", "21.324+0000000012345678"}), true},
      {"*110001+0000000000000012", true},  // at the line end
      {Words({"*110001+0000000000000000"}), true},
      {Words({"*110001+00000000\xff\x80"
              "000001"}),
       true},
      {"*110001+00000000000PT012x", false},
      {"*110001+000000000000012", false},
      {Words({"*110001+0000000000 00012"}), false},
      {Words({"*110001+00000000000\t0012"}), false},
      {Words({"*110001+000000000000001\xa0"}), false},
      {Words({"*11000\xa0+0000000000000012"}), false},
      {Words({"*11000\x01+0000000000000012"}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string_view id;
    ASSERT_EQ(ReadSixteenCharPointId(c.line, 0, id), c.taken);
    // A refused word is left to PointIdAt, so its id is not looked at here.
    if (c.taken) {
      EXPECT_EQ(id, PointIdAt(c.line, 0));
    }
  }
}

}  // namespace
}  // namespace kestrova
