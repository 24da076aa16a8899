/*
 * Remembers, one bit for each of descriptors 0 to 2, which were closed at the start, so that a
 * file given such a number later is not taken for the stream.
 */
#include <atomic>

#include "file_system.h"

namespace kestrova {
namespace {

std::atomic<unsigned> g_closedAtStart{0};

}  // namespace

void NoteClosedStreams(unsigned closed) noexcept { g_closedAtStart = closed; }

bool IsOpenStream(int fd) noexcept {
  if (fd <= 2 && (g_closedAtStart & (1u << fd))) return false;
  return !IsClosedDescriptor(fd);
}

}  // namespace kestrova
