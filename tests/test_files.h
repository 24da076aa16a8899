// The project's sample GSI file and what it converts to, and a look into a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrova::test {

inline const std::filesystem::path kSample = std::filesystem::path(KESTROVA_SOURCE_DIR) / "samples/kestrova-sample.gsi";
inline const std::filesystem::path kSampleExpected =
    std::filesystem::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/kestrova-sample.expected.txt";

// The names in a folder, sorted, to see that a run leaves nothing behind.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kestrova::test
