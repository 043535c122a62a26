/*
 * Reads a universal identity reply into a caption and a global channel, and derives the port label
 * and tag texts from a caption.
 */
#include "midi/device_inquiry.h"

#include <algorithm>

#include "core/sysex_messages.h"

namespace tb {

std::optional<IdentityInfo> ParseIdentityReply(std::span<const Byte> r) {
  // Exactly fifteen bytes with the reply's frame and sub-IDs; every byte between the two frame
  // ends must be a 7-bit data byte.
  if (r.size() != kIdentityReplyLength || r[0] != kSysExStart || r[1] != kUniversalNonRealtime || r[3] != 0x06 ||
      r[4] != 0x02 || r[14] != kSysExEnd)
    return std::nullopt;
  for (std::size_t i = 1; i < 14; ++i) {
    if (r[i] >= 0x80) return std::nullopt;
  }
  IdentityInfo info;
  if (r[5] != kKorgId) {
    info.text = "Device Unkown";
    return info;
  }
  info.korg = true;
  info.text = "Korg ";
  if (r[6] == kKorgFamily03RW) {
    info.text += "03W";
    static const char* const kMembers[] = {" 0", " 1", "R/W", " 3", " 4"};
    // A member code of 5 or more adds no suffix.
    if (r[8] < 5) info.text += kMembers[r[8]];
  }
  info.text += " ROM " + std::to_string(r[10]) + "." + std::to_string(r[11]) + " Soft Ver." + std::to_string(r[12]) +
               "." + std::to_string(r[13]);
  // The channel byte already passed the 7-bit check; only values up to 15 become the global
  // channel.
  if (r[2] <= 15) info.globalChannel = r[2];
  return info;
}

PortCaptions CaptionsForDevice(const std::string& frameText) {
  const std::string s = frameText.substr(0, std::min<std::size_t>(10, frameText.size()));
  return {"Midi IN - " + s, "Midi out - " + s, "MIDI IN - Sysex  - " + s, "MIDI OUT - Sysex  - " + s};
}

}  // namespace tb
