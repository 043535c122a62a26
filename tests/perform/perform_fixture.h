// A session whose output and status bar are recorded, with the playing objects on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/session.h"
#include "perform/performance.h"

namespace tb {

struct RecordingOutput : MidiOutput {
  void send(const Bytes& message) override { sent.push_back(message); }
  std::vector<Bytes> sent;
};

class PerformTest : public ::testing::Test {
 protected:
  PerformTest() {
    session.SetOutput(&out);
    session.hooks.SetStatus = [this](int panel, const std::string& text) {
      if (panel == kStatMain) status = text;
    };
  }
  // The messages sent so far; clears the record.
  std::vector<Bytes> Take() { return std::exchange(out.sent, {}); }

  Session session;
  RecordingOutput out;
  std::string status;
  Performance perf{session};
};

}  // namespace tb
