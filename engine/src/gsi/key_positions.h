// Finding every key of a line in one pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrova {

// The first word-start position of each key the converter uses, or npos.
// Agrees with FindKey(line, key) for each of these keys.
struct KeyPositions {
  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t point = npos;               // "*11"
  std::size_t horizontalAngle = npos;     // "21."
  std::size_t verticalAngle = npos;       // "22."
  std::size_t slopeDistance = npos;       // "31."
  std::size_t horizontalDistance = npos;  // "32."
  std::size_t pointElevation = npos;      // "83."
  std::size_t stationEasting = npos;      // "84."
  std::size_t stationElevation = npos;    // "86."

  friend bool operator==(const KeyPositions&, const KeyPositions&) = default;
};

// Looks at the start of the line and behind every white-space byte (codes 9-13
// and 32), where a word can start.
KeyPositions LocateKeys(std::string_view line);

// LocateKeys line after line, remembering the layouts of the last lines. The keys
// depend only on where the words start and on the three bytes at each start, so a
// line of the same length whose bytes up to 32 (white space among them) are the
// same bytes at the same places, and whose three bytes behind each of them are the
// same, has its keys where the remembered line had them. A GSI file repeats a few
// layouts (measurements, with a code or station block between them) for thousands
// of lines, and comparing is cheaper than classifying every word again.
class KeyLocator {
public:
  KeyPositions Locate(std::string_view line);

private:
  static constexpr std::size_t kMaxLength = 512;  // lines of 16 to 512 bytes are remembered
  static constexpr std::size_t kMaxChecks = 64;

  struct Layout {
    std::size_t length = 0;                      // of the remembered line; 0 for none
    std::array<std::uint8_t, kMaxLength> low{};  // 0xFF where its byte is 32 or less
    // At the line start and at each byte up to 32: the four bytes from `from`, of
    // which `mask` keeps those to compare.
    std::size_t checks = 0;
    std::array<std::uint32_t, kMaxChecks> from{};
    std::array<std::uint32_t, kMaxChecks> mask{};
    std::array<std::uint32_t, kMaxChecks> bytes{};
    KeyPositions keys;

    bool Matches(std::string_view line) const;
    void Remember(std::string_view line, const KeyPositions& lineKeys);
  };

  std::array<Layout, 2> m_layouts;
  std::size_t m_latest = 0;  // the layout matched or remembered last
};

}  // namespace kestrova
