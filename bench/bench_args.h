// The arguments of the benchmark tools: --help answered with the usage, and a
// size that is not a whole number refused as bad usage (64), as the command
// line's own tool does.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace kestrova::bench {

inline constexpr int kExitUsage = 64;

// The whole decimal number that `text` is, digits only; nullopt for anything else.
inline std::optional<std::uint64_t> WholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

inline bool AsksForHelp(int argc, char** argv) {
  return argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
}

// Prints `usage` ("usage: TOOL ARGS") on standard output for --help (0), or with
// the problem on standard error (64).
inline int Usage(const char* usage, const char* problem = nullptr) {
  if (!problem) {
    std::printf("%s\n", usage);
    return 0;
  }
  std::fprintf(stderr, "%s\n%s\n", problem, usage);
  return kExitUsage;
}

}  // namespace kestrova::bench
