// Shell commands from POSIX tests: the real program as scripts run it.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrova::test {

// Whether the program runs under AddressSanitizer, which reserves terabytes of
// address space and must be loaded before any preloaded library.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// The exit status of a finished shell, or 128 + the signal that ended it.
inline int ExitStatus(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Runs a shell command; its exit status.
inline int Shell(const std::string& command) { return ExitStatus(std::system(command.c_str())); }

// Runs a shell command and returns what it printed; `status` is its exit status
// (-1 when it could not be started).
inline std::string ShellOutput(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pipe ? ExitStatus(pclose(pipe)) : -1;
  return out;
}

}  // namespace kestrova::test
