// Brings the ports' events onto the user-interface thread: a port that has something waiting (on
// whatever thread it arrived) posts one queued call, which raises its events here, one message at
// a time and in arrival order.
#pragma once

#include <QObject>
#include <vector>

#include "midi/midi_ports.h"

namespace tb {

class MidiEventBridge final : public QObject {
  Q_OBJECT
 public:
  explicit MidiEventBridge(QObject* parent = nullptr) : QObject(parent) {}
  ~MidiEventBridge() override;

  // Routes the port's events through this object's thread until the bridge is destroyed.
  void Attach(MidiPort& port);

 private:
  std::vector<MidiPort*> m_ports;
};

}  // namespace tb
