// A MIDI output that keeps every message handed to it.
#pragma once

#include <vector>

#include "core/session.h"

namespace tb {

struct RecordingOutput : MidiOutput {
  std::vector<Bytes> sent;
  void send(const Bytes& message) override { sent.push_back(message); }
};

// Status texts as the status bar would show them.
struct StatusRecorder {
  std::vector<std::pair<int, std::string>> texts;
  void Attach(Session& s) {
    s.hooks.SetStatus = [this](int panel, const std::string& t) { texts.emplace_back(panel, t); };
  }
  std::string Last(int panel) const {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
      if (it->first == panel) return it->second;
    return {};
  }
};

}  // namespace tb
