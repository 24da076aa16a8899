/*
 * Makes a randomly named folder under the system's temporary directory, removes it on destruction,
 * and moves whole files as raw bytes.
 */
#include "temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kestrova::test {

TempDir::TempDir() {
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    m_path = std::filesystem::temp_directory_path() / ("kestrova-test-" + std::to_string(random() % 1000000000));
    // False means the name is already taken, so another is drawn; other failures throw at once.
    if (std::filesystem::create_directory(m_path)) return;
  }
  throw std::runtime_error("no new folder in " + std::filesystem::temp_directory_path().string());
}

TempDir::~TempDir() {
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  // An empty or unopened file inserts nothing, so the result is "".
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace kestrova::test
