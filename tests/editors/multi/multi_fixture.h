// A multi set-up model on a session whose messages are recorded, with a view that keeps what it
// was last told.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "editors/multi/multi_model.h"
#include "midi/recording_output.h"

namespace tb {

struct MultiRecorder : MultiView, Chn16View {
  void ShowChannel(int c, const MultiChannelView& v) override { rows[c] = v; }
  void ShowCurrentChannel(int c) override { current = c; }
  void ShowEffects(const EffectSummary& e) override { effects = e; }
  void ShowParameter(const Chn16Shown& s) override { chn16 = s; }
  void ShowSlider(int c, int value, const std::string& text) override {
    chn16.values[static_cast<std::size_t>(c)] = value;
    chn16.texts[static_cast<std::size_t>(c)] = text;
  }
  std::map<int, MultiChannelView> rows;
  int current = -1;
  EffectSummary effects;
  Chn16Shown chn16;
};

class MultiTest : public ::testing::Test {
 protected:
  MultiTest() {
    session.SetOutput(&out);
    session.DeviceMode = kModeMulti;
    model.AddView(&view);
    model.SetChn16View(&view);
    model.Load();
  }
  Session session;
  RecordingOutput out;
  MultiRecorder view;
  MultiModel model{session};
};

// F0 42 30 30 41 pl ph vl vh F7 on global channel 0.
inline Bytes Change(Byte pl, Byte ph, Byte vl, Byte vh) { return {0xF0, 0x42, 0x30, 0x30, 0x41, pl, ph, vl, vh, 0xF7}; }

}  // namespace tb
