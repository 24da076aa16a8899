#include "number_text.h"

#include "fast_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "test_files.h"

namespace kestrova {
namespace {

// Ranges of the random whole numbers: survey values up to the largest taken.
constexpr std::uint64_t kPow10Limit[] = {100000000ULL, 10000000000ULL, 1000000000000ULL, 1000000000000000ULL};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReadDecimalPrefix, AcceptsTheDecimalGrammarOnly) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"+0000000012345678", 12345678},
      {"-0000000000123456", -123456},
      {"1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {".", 0},
      {"", 0},
      {"+", 0},
      {"+-1", 0},
      {" \t\r\n7", 7},  // leading tab, CR, LF and blank are skipped
      {"\v7", 0},       // other white space is not
      {"1d2", 100},     // Fortran-style exponents
      {"1D-2", 0.01},
      {"2E+3", 2000},
      {"1e", 1},  // an exponent needs digits
      {"1e+", 1},
      {"1ex5", 1},
      {"12abc", 12},
      {"1.2.3", 1.2},
      {"0x1F", 0},  // no hexadecimal
      {"inf", 0},   // no infinity or NaN words
      {"-infinity", 0},
      {"nan", 0},
      {"NAN(1)", 0},
      {"1e400", kInf},  // out of range: like strtod
      {"-1e400", -kInf},
      {"1e-400", 0},
      {"0e99999999999999999999", 0},
      {"1e99999999999999999999", kInf},
      {"0.000000000000000000000000000000001e99999999999999999999", kInf},
      {"1000000000000000000000000e-99999999999999999999", 0},
      {std::string(400, '9') + "e-400", 1},    // long mantissas are read exactly
      {"9007199254740993", 9007199254740992},  // 2^53 + 1 rounds to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadDecimalPrefix(c.text), c.value);
  }
  EXPECT_TRUE(std::signbit(ReadDecimalPrefix("-0")));
}

// Each case also goes through the fast, integer-only formatter, which must agree.
TEST(AppendFixed4, RoundsTo17DigitsThenHalfUpAtTheFourthDecimal) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12345675 / 1e5, "123.4568"},  // double lies below the tie, 17 digits reach it
      {4530215 / 1e5, "45.3021"},    // 17 digits: 45.302149999999997
      {9000005 / 1e5, "90.0001"},
      {35 / 1e5, "0.0004"},
      {5 / 1e5, "0.0001"},
      {4.9999e-5, "0.0000"},
      {-12345675 / 1e5, "-123.4568"},  // half up on the magnitude
      {-4e-5, "-0.0000"},              // negative values keep their sign
      {-0.0, "-0.0000"},               // as printf writes -0
      {0.0, "0.0000"},
      {5e-324, "0.0000"},
      {-9.99999e-6, "-0.0000"},                  // below the fast path's range
      {1e-5, "0.0000"},                          // its lower end
      {999999999999.9998, "999999999999.9998"},  // its upper end
      {0.00015, "0.0001"},                       // 0.00014999999999999999 after 17 digits
      {0.99995, "1.0000"},                       // 0.99995000000000001: carry into the integer digit
      {9.99995, "10.0000"},                      // and into a new one
      {99999.99995, "99999.9999"},               // 99999.999949999998
      {2.5, "2.5000"},
      {123456789012.34567, "123456789012.3457"},
      {1234567890123.40625, "1234567890123.4063"},            // exact tie at the 17th digit rounds up
      {12345678901234567890.0, "12345678901234567000.0000"},  // digits past the 17th are zeros
      {9007199254740993.0, "9007199254740992.0000"},
      {99999999999999999.0, "100000000000000000.0000"},
      {1e300, nullptr},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {std::nan(""), "nan"},
  };
  for (const auto& c : cases) {
    // Appended: what the string held stays in front.
    std::string text = "id,";
    AppendFixed4(text, c.value);
    ASSERT_TRUE(text.starts_with("id,")) << c.value;
    text.erase(0, 3);
    char fast[kFixed4FastLength];
    if (const char* end = WriteFixed4Double(fast, c.value)) {  // values the fast path takes
      EXPECT_EQ(std::string(static_cast<const char*>(fast), end), text) << "fast path, value " << c.value;
    }
    if (c.text) {
      EXPECT_EQ(text, c.text) << "value " << c.value;
    } else {
      // 1e300 is 1000000000000000052504...: the 18th digit rounds the 17th up.
      EXPECT_EQ(text, "10000000000000001" + std::string(284, '0') + ".0000");
    }
  }
}

// The text decided on the whole number of 1/100000 is the text of the double:
// for the word itself and for the difference of two words (column 6), over the
// edges of the range it takes and a spread of ordinary values.
TEST(WriteFixed4Scaled, AgreesWithTheDouble) {
  const auto text = [](double value) {
    std::string result;
    AppendFixed4(result, value);
    return result;
  };
  const auto scaledText = [](std::int64_t scaled) -> std::string {
    char buffer[kFixed4FastLength];
    const char* end = WriteFixed4Scaled(buffer, scaled);
    return end ? std::string(static_cast<const char*>(buffer), end) : "(none)";
  };
  std::vector<std::int64_t> numbers = {1,
                                       4,
                                       6,
                                       9,
                                       11,
                                       14,
                                       16,
                                       99994,
                                       99996,
                                       123456789,
                                       999999999999994,
                                       999999999999996,
                                       999999999999999,
                                       100000000000000,
                                       4503599627370496};
  test::Xorshift random;
  for (int i = 0; i < 200000; ++i) {
    numbers.push_back(static_cast<std::int64_t>(random.Next() % kPow10Limit[i % 4]));
  }
  int decided = 0;
  for (const std::int64_t number : numbers) {
    for (const std::int64_t scaled : {number, -number}) {
      const double value = static_cast<double>(scaled) / 100000.0;
      std::int64_t nearest = 0;
      ASSERT_EQ(NearestScaled(value, nearest), std::abs(value) < 1e10) << scaled;
      if (std::abs(value) < 1e10) {
        ASSERT_EQ(nearest, scaled);
      }
      const std::string fast = scaledText(scaled);
      if (fast == "(none)") {
        EXPECT_TRUE(scaled % 10 == 5 || scaled % 10 == -5 || scaled >= 1000000000000000 || scaled <= -1000000000000000)
            << scaled << " is left to the double";
        continue;
      }
      ++decided;
      ASSERT_EQ(fast, text(value)) << scaled;
      // Column 6: this value less a station height.
      const std::int64_t station = numbers[static_cast<std::size_t>(decided) % numbers.size()] % 1000000000000000;
      const double difference = value - static_cast<double>(station) / 100000.0;
      if (const std::string columnSix = scaledText(scaled - station); columnSix != "(none)") {
        ASSERT_EQ(columnSix, text(difference)) << scaled << " - " << station;
      }
    }
  }
  EXPECT_GT(decided, 300000) << "most values are decided on the integer";
}

// The text copied from a GSI-16 word's digits is the text of its double, for each
// count of decimals and sign, ties at the fifth decimal included; where the digits
// do not decide it (a carry, a long whole part) the converter falls back, so those
// may only say so.
TEST(WriteFixed4Digits, AgreesWithTheDouble) {
  std::vector<std::string> words = {"0000000000000000", "0000000000000001", "0000000000000004", "0000000000000006",
                                    "0000000000099994", "0000000000099996", "0000000000099999", "0000000020491475",
                                    "0000000027809167", "0000099999999994", "0000100000000000", "0000999999999999",
                                    "0009999999999999", "0012345678901234", "9999999999999999",
                                    // Ties: the double below the value rounds down (0.00015), the
                                    // double below rounds up in 17 digits (0.00035), the double above.
                                    "0000000000000015", "0000000000000035", "0000000000000025", "0000000000099995",
                                    "0000009999999995", "0000000000999995"};
  test::Xorshift random;
  for (int i = 0; i < 100000; ++i) {
    const std::string digits = std::to_string(random.Next() % kPow10Limit[i % 4]);
    words.push_back(std::string(16 - digits.size(), '0') + digits);
  }
  int decided = 0;
  for (const std::string& digits : words) {
    for (const char sign : {'+', '-'}) {
      for (const double divisor : {1000.0, 10000.0, 100000.0}) {
        const std::string line = "21.324" + std::string(1, sign) + digits + " ";
        SixteenDigitWord word;
        ASSERT_TRUE(ReadSixteenDigitWord(line, 6, DecimalsOf(divisor), word)) << line;
        char buffer[kFixed4FastLength];
        const char* end = WriteFixed4Digits(buffer, word);
        if (!end) continue;
        ++decided;
        std::string expected;
        AppendFixed4(expected, ReadDecimalPrefix(line.substr(6)) / divisor);
        ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), expected) << line << " / " << divisor;
      }
    }
  }
  EXPECT_GT(decided, static_cast<int>(words.size()) * 3);  // half of them: the test is not empty
}

TEST(ReadSixteenDigitWord, TakesOnlyASignAndSixteenDigits) {
  const struct {
    std::string line;
    bool taken;
  } cases[] = {
      {"21.324+0000000020491475", true},    {"21.324-0000000020491475 22", true}, {"21.324 0000000020491475", false},
      {"21.324+000000002049147", false},    {"21.324+00000000204914750", false},  {"21.324+000000002049147x", false},
      {"21.324+0000000020491475\t", false}, {"21.324+000000/020491475", false},
  };
  for (const auto& c : cases) {
    SixteenDigitWord word;
    EXPECT_EQ(ReadSixteenDigitWord(c.line, 6, 5, word), c.taken) << c.line;
  }
}

// The SSE2 reading of sixteen digits and the portable one agree, digits or not.
TEST(SixteenDigits, BothFormsAgree) {
#ifdef __SSE2__
  test::Xorshift random(2463534242ULL);
  for (int i = 0; i < 100000; ++i) {
    char text[16];
    for (char& c : text) {
      const std::uint64_t state = random.Next();
      // Mostly digits, now and then the bytes around them and any other.
      const unsigned pick = state % 64;
      c = static_cast<char>(pick < 60 ? '0' + pick % 10 : pick == 60 ? '/' : pick == 61 ? ':' : (state >> 8) & 0xFF);
    }
    std::uint64_t swar = 0, sse2 = 0;
    const bool swarRead = SixteenDigitsSwar(text, swar);
    ASSERT_EQ(SixteenDigitsSse2(text, sse2), swarRead) << std::string(text, 16);
    if (swarRead) {
      ASSERT_EQ(sse2, swar) << std::string(text, 16);
      ASSERT_EQ(swar, std::stoull(std::string(text, 16)));
    }
  }
#else
  GTEST_SKIP() << "no SSE2 on this processor";
#endif
}

}  // namespace
}  // namespace kestrova
