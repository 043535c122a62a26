// Starting the JACK server a test needs: where none can run the test fails, unless
// TONEBENCH_ALLOW_NO_JACK=1 says this machine has no JACK (then it is skipped).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "jack_server.h"

#define TB_START_JACK_OR_FAIL(server)                                                                       \
  do {                                                                                                      \
    std::string tbJackWhy;                                                                                  \
    if (!(server).Start(tbJackWhy)) {                                                                       \
      if (::tb::testing::NoJackAllowed()) GTEST_SKIP() << "JACK test skipped (TONEBENCH_ALLOW_NO_JACK=1): " \
                                                       << tbJackWhy;                                        \
      FAIL() << "no JACK server could be started: " << tbJackWhy                                            \
             << " (TONEBENCH_ALLOW_NO_JACK=1 skips the JACK tests)";                                        \
    }                                                                                                       \
  } while (0)
