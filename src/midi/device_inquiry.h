// The universal device inquiry and the reading of the identity reply.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/records.h"

namespace tb {

inline constexpr std::size_t kIdentityReplyLength = 15;
inline constexpr Byte kKorgFamily03RW = 0x2B;

struct IdentityInfo {
  bool korg = false;
  std::string text;                  // the caption of Frame: "Korg 03WR/W ROM 1.0 Soft Ver.1.3"
  std::optional<int> globalChannel;  // 0..15, only from a Korg reply
};

// Reads an identity reply F0 7E cc 06 02 mm fl fh ml mh va vb vc vd F7. Anything that is not a
// well-formed reply gives nothing.
std::optional<IdentityInfo> ParseIdentityReply(std::span<const Byte> reply);

// The label and tag texts that follow from the caption (its first 10 characters).
struct PortCaptions {
  std::string Labelin, Labelout, inTag, outTag;
};
PortCaptions CaptionsForDevice(const std::string& frameText);

}  // namespace tb
