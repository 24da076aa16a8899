/*
 * Keeps paths in a fixed table whose atomic slot states tell a reader which entries are complete.
 * Noting claims a free slot, fills it, then publishes it; forgetting frees it; cleaning up removes
 * the published files and leaves their slots as they are.
 */
#include "files_to_clean_up.h"

#include <atomic>
#include <cstring>

#include "file_system.h"

namespace kestrova {
namespace {

using Char = std::filesystem::path::value_type;

// Fixed storage: a signal handler may neither allocate nor take a lock.
constexpr int kSlots = 16;
constexpr std::size_t kMaxPath = 4096;
enum SlotState : int { kFree, kFilling, kNoted };

std::atomic<int> g_state[kSlots];
int g_folder[kSlots];
Char g_path[kSlots][kMaxPath];

}  // namespace

int NoteFileToCleanUp(int folder, const std::filesystem::path& name) noexcept {
  const auto& text = name.native();
  // The terminating zero needs room too: 4095 units fit, 4096 do not.
  if (text.size() >= kMaxPath) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    int expected = kFree;
    if (!g_state[slot].compare_exchange_strong(expected, kFilling)) continue;
    g_folder[slot] = folder;
    std::memcpy(g_path[slot], text.c_str(), (text.size() + 1) * sizeof(Char));
    // Stored last, so that a signal during the copy skips this slot.
    g_state[slot].store(kNoted);
    return slot;
  }
  return -1;
}

void ForgetFileToCleanUp(int slot) noexcept {
  if (slot >= 0) g_state[slot].store(kFree);
}

void CleanUpNotedFiles() {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (g_state[slot].load() == kNoted) RemoveFileNow(g_folder[slot], g_path[slot]);
  }
}

}  // namespace kestrova
