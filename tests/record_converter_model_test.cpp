// Randomized comparison of CRecordConverter with a small model that knows the
// words it put into each line, so a slip in finding, reading or rounding a value
// shows up as a differing data line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kestrova/kestrova.h"
#include "wide_integers.h"

namespace kestrova {
namespace {

struct ModelWord {
  int index = 0;     // word index, 11 for the point word
  std::string text;  // the word as it stands in the line
  double value = 0;  // what the word's number means, already scaled
  std::string id;    // the point identifier, for word 11
};

struct ModelLine {
  std::vector<ModelWord> words;
  bool lastBlank = true;  // whether the last word is closed by a blank or by the line end

  std::string Text() const {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
      line += words[i].text;
      if (i + 1 < words.size() || lastBlank) line += ' ';
    }
    return line;
  }

  // The first word with the index counts, the last one of the line too.
  const ModelWord* Find(int index) const {
    for (const auto& word : words) {
      if (word.index == index) return &word;
    }
    return nullptr;
  }
  bool Has(int index) const {
    for (const auto& word : words) {
      if (word.index == index) return true;
    }
    return false;
  }
  double Value(int index) const {
    const ModelWord* word = Find(index);
    return word ? word->value : 0.0;
  }
};

// Four decimals the long way: every decimal digit of the double from printf,
// half up to 17 significant digits, then half up at the fourth decimal in
// integer arithmetic.
std::string ModelFixed4(double value) {
  if (value == 0) return std::signbit(value) ? "-0.0000" : "0.0000";
  char digits[900];
  std::snprintf(digits, sizeof digits, "%.780e", std::fabs(value));
  unsigned long long significand = digits[0] - '0';
  for (int i = 2; i < 18; ++i) significand = significand * 10 + (digits[i] - '0');
  int exponent = std::atoi(std::strchr(digits, 'e') + 1);
  if (digits[18] >= '5') ++significand;
  if (significand == 100000000000000000ULL) {
    significand /= 10;
    ++exponent;
  }
  // value = significand * 10^(exponent - 16); in units of 0.0001:
  const int shift = exponent - 12;
  UInt128 units = significand;
  if (shift >= 0) {
    for (int i = 0; i < shift; ++i) units *= 10;
  } else if (shift > -19) {
    unsigned long long divisor = 1;
    for (int i = 0; i < -shift; ++i) divisor *= 10;
    units = (significand + divisor / 2) / divisor;
  } else {
    units = 0;
  }
  std::string integer;
  for (UInt128 whole = units / 10000; whole > 0 || integer.empty(); whole /= 10) {
    integer.insert(integer.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
  }
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "%04d", static_cast<int>(units % 10000));
  return (std::signbit(value) ? "-" : "") + integer + "." + fraction;
}

std::optional<std::string> ModelProcess(const ModelLine& line, double& stationHeight) {
  if (line.Has(84)) {
    stationHeight = line.Value(86);
    return std::nullopt;
  }
  if (!line.Has(21)) return std::nullopt;
  const double slope = line.Value(31);
  if (!(slope > 1e-6)) return std::nullopt;
  const ModelWord* point = line.Find(11);
  std::string out = point && !point->id.empty() ? point->id : "0";
  for (double value : {line.Value(21), line.Value(22), slope, line.Value(32), line.Value(83) - stationHeight}) {
    out += ',';
    out += ModelFixed4(value);
  }
  return out + "\r\n";
}

class LineGenerator {
public:
  explicit LineGenerator(unsigned seed) : m_random(seed) {}

  ModelLine Next() {
    ModelLine line;
    if (Chance(9, 10)) line.words.push_back(PointWord());
    const int count = Pick(0, 9);
    for (int i = 0; i < count; ++i) line.words.push_back(NumericWord());
    line.lastBlank = !Chance(1, 10);
    return line;
  }

private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool Chance(int in, int of) { return Pick(1, of) <= in; }

  ModelWord PointWord() {
    // Identifiers may hold bytes above 127 and texts that look like keys ("A21.5"),
    // but no white space, which would start a new word.
    static const std::string alphabet = "0000ABKPSTX123456789.-\x80\xb5\xe6\xff";
    std::string data;
    const int length = Pick(0, 16);
    for (int i = 0; i < length; ++i) data += alphabet[Pick(0, static_cast<int>(alphabet.size()) - 1)];
    if (Chance(1, 8) && length <= 12) data += Pick(0, 1) ? "21.5" : "84.1";
    data = data.substr(0, 16);
    ModelWord word;
    word.index = 11;
    word.text = "*11" + std::to_string(Pick(1000, 9999)) + "+" + std::string(16 - data.size(), '0') + data;
    const std::size_t firstKept = data.find_first_not_of('0');
    word.id = firstKept == std::string::npos ? "" : data.substr(firstKept);
    return word;
  }

  ModelWord NumericWord() {
    static const int indexes[] = {21, 22, 31, 32, 83, 84, 86, 81, 82, 87, 88, 21, 31, 83};
    static const char* infos[] = {".324", "..00", "..16", "...0", ".022"};
    const int index = indexes[Pick(0, std::size(indexes) - 1)];
    ModelWord word;
    word.index = index;
    word.text = std::to_string(index) + infos[Pick(0, std::size(infos) - 1)];
    if (Chance(1, 12)) {
      // Number texts that a plain strtod would misread, and exponents far out of range.
      static const struct {
        const char* text;
        double number;
      } odd[] = {
          {"+00000000000000A1", 0},         {"+0000000000001d02", 100},
          {"+000000000000.5E1", 5},         {"+0000000000000x1F", 0},
          {"-00000000000inf00", -0.0},      {"+nan0000000000000", 0},
          {"+1.5e+0000000015", 1.5e15},     {"-00000000001D+019", -1e19},
          {"+000000000000012e", 12},        {"+99999999999999999", 99999999999999999.0},
          {"+0000000000000.05", 0.05},      {"+", 0},
          {"+00000001234.5e15", 1234.5e15},
      };
      const auto& pick = odd[Pick(0, std::size(odd) - 1)];
      word.text += pick.text;
      word.value = pick.number / kWordScale;
      return word;
    }
    // Sixteen digits; often a value on a fourth-decimal tie (fifth decimal 5) or next to one.
    long long number = std::uniform_int_distribution<long long>(0, 999999999999999LL)(m_random);
    number /= static_cast<long long>(std::pow(10, Pick(0, 14)));
    if (Chance(1, 2)) number = number / 10 * 10 + (Pick(0, 2) == 0 ? Pick(4, 6) : 5);
    const bool negative = Chance(1, 4);
    char text[24];
    std::snprintf(text, sizeof text, "%c%016lld", negative ? '-' : '+', number);
    word.text += text;
    word.value = (negative ? -static_cast<double>(number) : static_cast<double>(number)) / kWordScale;
    return word;
  }

  std::mt19937 m_random;
};

TEST(CRecordConverterModel, AgreesOnRandomLines) {
  // The model's own formatter first, on values whose four decimals are known.
  ASSERT_EQ(ModelFixed4(12345675 / 1e5), "123.4568");
  ASSERT_EQ(ModelFixed4(4530215 / 1e5), "45.3021");
  ASSERT_EQ(ModelFixed4(-35 / 1e5), "-0.0004");
  ASSERT_EQ(ModelFixed4(1234567890123.40625), "1234567890123.4063");
  LineGenerator generator(20261214);
  CRecordConverter converter;
  double modelStationHeight = 0.0;
  for (int i = 0; i < 200000; ++i) {
    const ModelLine line = generator.Next();
    const std::string text = line.Text();
    const auto expected = ModelProcess(line, modelStationHeight);
    ASSERT_EQ(converter.ProcessLine(text), expected) << "line " << i << ": " << text;
    ASSERT_EQ(converter.m_dStationHeight, modelStationHeight) << "line " << i << ": " << text;
  }
}

}  // namespace
}  // namespace kestrova
