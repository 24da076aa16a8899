// The texts a face (the dialog, the command line) gives the findings of a run:
// its rooms' tables gathered into one and looked up by kind. `Entry` is the
// face's own, a struct with a `FindingKind kind`; the engine knows no text.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "kestrova/run_summary.h"

namespace kestrova {

template <class Entry>
class FindingTable {
public:
  // The rooms' tables, one after another.
  explicit FindingTable(std::initializer_list<std::span<const Entry> (*)()> rooms) {
    for (const auto room : rooms) {
      const std::span<const Entry> own = room();
      m_entries.insert(m_entries.end(), own.begin(), own.end());
    }
    for (const Entry& entry : m_entries) {
      const auto kind = static_cast<std::size_t>(entry.kind);
      if (kind < kFindingKinds) m_byKind[kind] = &entry;
    }
  }
  // It points into its own entries.
  FindingTable(const FindingTable&) = delete;
  FindingTable& operator=(const FindingTable&) = delete;

  const std::vector<Entry>& Entries() const { return m_entries; }
  // The entry of `kind`, or nullptr where no room has one.
  const Entry* Find(FindingKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < kFindingKinds ? m_byKind[index] : nullptr;
  }

private:
  std::vector<Entry> m_entries;
  std::array<const Entry*, kFindingKinds> m_byKind{};
};

}  // namespace kestrova
