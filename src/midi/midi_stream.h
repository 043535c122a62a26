// Turns the bytes a MIDI port delivers into whole messages: SysEx from F0 to F7, channel and
// system messages with their own length, realtime bytes on their own.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "core/records.h"

namespace tb {

// The number of bytes of a message that starts with this status byte (0 for F0 and for data bytes).
std::size_t ShortMessageLength(Byte status);

class MidiStreamParser {
 public:
  // A SysEx longer than this is dropped: the longest the module sends is 35310 bytes.
  static constexpr std::size_t kMaxSysEx = 65536;

  enum class Mode {
    // Input: a status byte inside a SysEx means its F7 was lost; the broken SysEx is dropped and
    // the status byte starts the next message, so nothing is glued to what follows.
    Receive,
    // Output: a byte of 0x80 or more inside a SysEx (other than F7 and realtime) drops the SysEx and
    // everything up to its F7 or the next F0, so no stray byte turns into a channel message.
    Send,
  };

  using MessageFn = std::function<void(Bytes&& message)>;

  explicit MidiStreamParser(Mode mode = Mode::Receive) : m_mode(mode) {}

  // Feeds bytes; every message completed by them is handed to onMessage in order.
  void Feed(std::span<const Byte> bytes, const MessageFn& onMessage);
  // Forgets any message in progress and the running status.
  void Reset();

  // How many malformed or oversized messages were dropped so far.
  std::size_t Dropped() const { return m_dropped; }
  bool InSysEx() const { return m_inSysEx; }

 private:
  void DropSysEx();

  Mode m_mode;
  Bytes m_current;
  bool m_inSysEx = false;
  bool m_skipToEnd = false;   // Send mode: discarding the rest of a broken SysEx
  bool m_oversized = false;   // the SysEx in progress passed kMaxSysEx: its bytes are not kept
  Byte m_runningStatus = 0;   // 0: none
  std::size_t m_expected = 0; // length of the short message in progress
  std::size_t m_dropped = 0;
};

}  // namespace tb
