// The project's sample GSI file and what it converts to, a look into a folder, and
// the small text and number helpers the tests share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::test {

inline const std::filesystem::path kSample = std::filesystem::path(KESTROVA_SOURCE_DIR) / "samples/kestrova-sample.gsi";
inline const std::filesystem::path kSampleExpected =
    std::filesystem::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/kestrova-sample.expected.txt";

// A shared file (the sample, a real sample) copied into a test's own folder. A
// run holds the file it converts against other runs, so tests side by side
// convert copies, and a test that reads the shared file never meets it held.
inline std::filesystem::path CopyInto(const std::filesystem::path& folder, const std::filesystem::path& file) {
  const std::filesystem::path copy = folder / file.filename();
  std::filesystem::copy_file(file, copy);
  return copy;
}

// The names in a folder, sorted, to see that a run leaves nothing behind.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// `text` with every `from` replaced by `to`.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Marsaglia's xorshift: numbers spread widely, the same on every run and system.
class Xorshift {
public:
  explicit Xorshift(std::uint64_t seed = 88172645463325252ULL) : m_state(seed) {}
  std::uint64_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return m_state;
  }

private:
  std::uint64_t m_state;
};

}  // namespace kestrova::test
