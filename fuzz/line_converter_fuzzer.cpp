// Differential fuzzing of the line converter: arbitrary bytes, split into lines at
// LF, go through CRecordConverter (its fast path, with the fixed scale and with the
// file's units, counting) and the reference path; both must write the same bytes and keep the
// same station height, and the remembered layouts must locate the keys that
// LocateKeys finds. The first bytes also make doubles of several kinds for the
// two four-decimal formatters.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fast_number.h"
#include "kestrova/kestrova.h"
#include "key_positions.h"
#include "number_text.h"
#include "reference_converter.h"

namespace {

[[noreturn]] void Mismatch(const char* what, std::string_view input, const std::string& fast,
                           const std::string& reference) {
  std::fprintf(stderr, "%s differ\ninput:     [%.*s]\nfast:      [%s]\nreference: [%s]\n", what,
               static_cast<int>(input.size()), input.data(), fast.c_str(), reference.c_str());
  std::abort();
}

void CompareFormatting(double value, std::string_view input) {
  char text[kestrova::kFixed4FastLength];
  const char* end = kestrova::WriteFixed4Double(text, value);
  if (!end) return;  // a value the fast path leaves to the plain formatter
  std::string reference;
  kestrova::AppendFixed4(reference, value);
  const std::string fast(static_cast<const char*>(text), end);
  if (fast != reference) Mismatch("formatted values", input, fast, reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  if (size >= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, data, 8);
    std::memcpy(&b, data + 8, 8);
    double raw;
    std::memcpy(&raw, &a, 8);
    CompareFormatting(raw, input);
    // Values as words give them, and their differences, as in the height column.
    const double first = static_cast<double>(a % 10000000000000000ULL) / kestrova::kWordScale;
    const double second = static_cast<double>(b % 100000000000ULL) / kestrova::kWordScale;
    CompareFormatting(first, input);
    CompareFormatting(-first, input);
    CompareFormatting(first - second, input);
  }

  for (const auto scaling : {kestrova::WordScaling::Fixed, kestrova::WordScaling::FileUnits}) {
    kestrova::RunSummary summary;
    const kestrova::ConvertOptions options{scaling, &summary};
    kestrova::CRecordConverter converter(options);
    const double& fastHeight = converter.m_dStationHeight;
    double referenceHeight = 0.0;
    std::string fastOut, referenceOut;
    kestrova::KeyLocator locator;  // as the run's, but checked against LocateKeys itself
    std::size_t begin = 0;
    while (begin <= size) {
      std::size_t end = input.find('\n', begin);
      if (end == std::string_view::npos) end = size;
      const std::string_view line = input.substr(begin, end - begin);
      if (!(locator.Locate(line) == kestrova::LocateKeys(line))) Mismatch("key positions", line, "", "");
      converter.AppendDataLine(line, fastOut);
      kestrova::ReferenceAppendDataLine(line, referenceHeight, referenceOut, scaling);
      if (fastOut != referenceOut) Mismatch("data lines", line, fastOut, referenceOut);
      if (std::memcmp(&fastHeight, &referenceHeight, sizeof referenceHeight) != 0) {
        Mismatch("station heights", line, std::to_string(fastHeight), std::to_string(referenceHeight));
      }
      begin = end + 1;
    }
  }
  return 0;
}
