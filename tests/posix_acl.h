// A POSIX access ACL in its extended-attribute form (system.posix_acl_access), to
// set without the acl tools.
#pragma once

#include <cstdint>
#include <string>

namespace kestrova::test {

// The owner rw, user `user` with `permissions` (4 r, 2 w), the group nothing, the
// mask as the user's entry, others nothing.
inline std::string AccessAcl(std::uint32_t user, std::uint16_t permissions) {
  std::string acl;
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);  // version
  const std::uint32_t entries[][3] = {
      {0x01, 6, ~0u}, {0x02, permissions, user}, {0x04, 0, ~0u}, {0x10, permissions, ~0u}, {0x20, 0, ~0u}};
  for (const auto& entry : entries) {
    put(entry[0], 2);
    put(entry[1], 2);
    put(entry[2], 4);
  }
  return acl;
}

}  // namespace kestrova::test
