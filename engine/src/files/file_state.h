// What tells a file apart and shows that it changed, as the system reports it.
#pragma once

#include <cstdint>

namespace kestrova {

// What tells a file apart and shows that it changed.
struct FileState {
  std::uint64_t device = 0;  // device, or volume serial number
  std::uint64_t index = 0;   // inode, or file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's own ticks
  // The change time: a rewrite that puts the modification time back still moves it.
  std::int64_t changed = 0;
  bool operator==(const FileState&) const = default;
};

}  // namespace kestrova
