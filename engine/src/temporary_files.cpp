/*
 * Keeps the paths of temporary files in a fixed table, so that a signal can remove them before it
 * ends the process. Slots go from free through filling to noted, and back to free when forgotten.
 */
#include "temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "kestrova/opened_file.h"

namespace kestrova {
namespace {

// Fixed storage: a signal handler may neither allocate nor take a lock.
constexpr int kSlots = 16;
constexpr std::size_t kMaxPath = 4096;
// kFilling reserves a slot while its path is copied; the handler skips it and never reads half a
// path. kFree is zero, so static storage starts out free.
enum SlotState : int { kFree, kFilling, kNoted };

std::atomic<int> g_state[kSlots];
char g_path[kSlots][kMaxPath];

// Restoring the default action before raising again lets the process end by the signal itself.
void RemoveAndReraise(int signal) {
  RemoveNotedTemporaryFiles();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

}  // namespace

int NoteTemporaryFile(const char* path) noexcept {
  const std::size_t length = std::strlen(path);
  // A path of exactly kMaxPath characters is refused too, as its terminator needs a byte.
  if (length >= kMaxPath) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    int expected = kFree;
    if (!g_state[slot].compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(g_path[slot], path, length + 1);
    g_state[slot].store(kNoted);
    return slot;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) noexcept {
  // Accepts the -1 of a file that was not noted.
  if (slot >= 0) g_state[slot].store(kFree);
}

void RemoveNotedTemporaryFiles() noexcept {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (g_state[slot].load() == kNoted) unlink(g_path[slot]);
  }
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndReraise;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller's parent ignores (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace kestrova
