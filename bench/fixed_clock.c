// SPDX-License-Identifier: MIT
/* Pins the wall clock for a timing run: clock_gettime(CLOCK_REALTIME) gives
   QOT_BENCH_EPOCH seconds and 5 ms, every other clock the real one. With
   TZ=UTC0 the viewer then reads a chosen time of day, and so picks a chosen
   quote. Loaded with LD_PRELOAD. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int clock_gettime(clockid_t id, struct timespec *ts) {
  static int (*real)(clockid_t, struct timespec *);
  const char *epoch = getenv("QOT_BENCH_EPOCH");
  if (id == CLOCK_REALTIME && epoch != NULL) {
    ts->tv_sec = (time_t)atol(epoch);
    ts->tv_nsec = 5000000;
    return 0;
  }
  if (real == NULL) real = (int (*)(clockid_t, struct timespec *))dlsym(RTLD_NEXT, "clock_gettime");
  return real(id, ts);
}
