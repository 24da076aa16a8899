#include <string>
#include <utility>

#include "file_system.h"
#include "kestrova/opened_file.h"

namespace kestrova {
namespace {

class OpenRefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "kestrova-open"; }
  std::string message(int value) const override {
    switch (static_cast<OpenRefusal>(value)) {
      case OpenRefusal::SameAsInput:
        return "is the same file as the input";
      case OpenRefusal::InUse:
        return "is in use by another conversion";
    }
    return "refused";
  }
};

}  // namespace

std::error_code make_error_code(OpenRefusal refusal) {
  static const OpenRefusalCategory category;
  return {static_cast<int>(refusal), category};
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_owned(other.m_owned) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
    m_owned = other.m_owned;
  }
  return *this;
}

OpenedFile::~OpenedFile() { Close(); }

std::error_code OpenedFile::Close() noexcept {
  const int fd = std::exchange(m_fd, -1);
  if (fd < 0 || !m_owned) return {};
  return CloseFile(fd);
}

std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input) {
  int fd = -1;
  if (auto error = OpenForReading(path, fd)) return error;
  input = OpenedFile(fd, path, true);
  return {};
}

}  // namespace kestrova
