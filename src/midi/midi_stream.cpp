/*
 * Splits a MIDI byte stream into whole messages. The message in progress, the running status and
 * the SysEx flags survive between Feed calls, so a message split across two deliveries is
 * completed by the next one; Reset forgets all of it. Realtime bytes come out at once, even in the
 * middle of another message.
 */
#include "midi/midi_stream.h"

namespace tb {

// Examples: 0x93 gives 3, 0xC2 gives 2, 0xF2 gives 3, 0xF8 gives 1, and any byte below 0x80 gives
// 0.
std::size_t ShortMessageLength(Byte status) {
  if (status < 0x80) return 0;
  if (status < 0xF0) {
    const Byte kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
  }
  switch (status) {
    case 0xF0: return 0;  // SysEx: runs to F7
    case 0xF1:
    case 0xF3: return 2;
    case 0xF2: return 3;
    default: return 1;  // F4 F5 F6 F7 and realtime F8..FF
  }
}

void MidiStreamParser::Reset() {
  m_current.clear();
  m_inSysEx = false;
  m_skipToEnd = false;
  m_oversized = false;
  m_runningStatus = 0;
  m_expected = 0;
}

void MidiStreamParser::DropSysEx() {
  m_current.clear();
  m_inSysEx = false;
  m_oversized = false;
  ++m_dropped;
}

void MidiStreamParser::Feed(std::span<const Byte> bytes, const MessageFn& onMessage) {
  for (const Byte b : bytes) {
    if (b >= 0xF8) {  // realtime: never part of another message
      onMessage(Bytes{b});
      continue;
    }
    if (m_skipToEnd) {
      if (b == 0xF7) {
        m_skipToEnd = false;
        continue;
      }
      if (b != 0xF0) continue;
      m_skipToEnd = false;
    }
    if (m_inSysEx) {
      if (b < 0x80) {
        // Past the limit the collected bytes are freed, and the closing F7 then drops the whole
        // SysEx instead of passing on a truncated one.
        if (m_current.size() >= kMaxSysEx) {
          m_oversized = true;
          m_current.clear();
        }
        if (!m_oversized) m_current.push_back(b);
        continue;
      }
      if (b == 0xF7) {
        if (m_oversized) {
          DropSysEx();
        } else {
          m_current.push_back(b);
          m_inSysEx = false;
          Bytes done;
          done.swap(m_current);
          onMessage(std::move(done));
        }
        continue;
      }
      // A status byte before the F7: the SysEx is broken.
      DropSysEx();
      // In Receive mode, and for an F0 in either mode, the status byte falls through and starts
      // the next message.
      if (m_mode == Mode::Send && b != 0xF0) {
        m_skipToEnd = true;
        continue;
      }
    }
    if (b == 0xF0) {
      m_current.assign(1, b);
      m_inSysEx = true;
      m_oversized = false;
      m_runningStatus = 0;
      m_expected = 0;
      continue;
    }
    if (b == 0xF7 || b == 0xF4 || b == 0xF5) {  // an end without a start, or undefined
      if (!m_current.empty()) ++m_dropped;
      m_current.clear();
      m_runningStatus = 0;
      ++m_dropped;
      continue;
    }
    if (b >= 0x80) {
      if (!m_current.empty()) ++m_dropped;  // an incomplete short message
      m_current.assign(1, b);
      m_expected = ShortMessageLength(b);
      m_runningStatus = b < 0xF0 ? b : 0;  // system common messages cancel running status
    } else {
      // Running status example: 90 3C 64 3E 64 yields 90 3C 64, and then the bare 3E is prefixed
      // with 90, yielding 90 3E 64.
      if (m_current.empty()) {
        if (m_runningStatus == 0) {  // a data byte belonging to nothing
          ++m_dropped;
          continue;
        }
        m_current.assign(1, m_runningStatus);
        m_expected = ShortMessageLength(m_runningStatus);
      }
      m_current.push_back(b);
    }
    // A one-byte status such as F6 has length 1, so it is emitted here at once.
    if (m_current.size() >= m_expected) {
      Bytes done;
      done.swap(m_current);
      m_expected = 0;
      onMessage(std::move(done));
    }
  }
}

}  // namespace tb
