// A fresh folder per test, and whole-file helpers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrova::test {

class TempDir {
public:
  TempDir();
  ~TempDir();
  // A copy would share the path, and the first destructor would delete the folder under the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Only builds a path, creating nothing; an absolute `name` replaces the folder entirely.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

// Existing content is replaced, not appended to.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace kestrova::test
