// Preloaded into the program for a test: the allocation numbered FAIL_ALLOCATION
// (counted from the process's start, before main too) fails, as when memory runs
// out.
#define _GNU_SOURCE
#include <stdlib.h>

extern void* __libc_malloc(size_t size);

void* malloc(size_t size) {
  static long failing = -2, count = 0;
  if (failing == -2) {
    const char* given = getenv("FAIL_ALLOCATION");
    failing = given ? atol(given) : -1;
  }
  if (failing >= 0 && count++ == failing) return NULL;
  return __libc_malloc(size);
}
