// The patch view's bank and drum kit buttons: their indexes, captions and the listing each shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"

namespace tb {

inline constexpr const char* kPatchViewCaption = "Patch View";
inline constexpr const char* kPatchViewCaptionPrefix = "Patch View - ";

struct PatchViewButton {
  int index;  // the control array index (1 and 5 do not exist)
  const char* caption;
};
// Top to bottom: Program Bank A, C, D, Combination Bank A, C, D, Drum Kit A1, A2, B1, B2.
const std::array<PatchViewButton, 10>& PatchViewButtons();

// The listing of the button at index (nothing for an index without a button).
std::optional<std::string> ButtonListing(const Session& session, int index, std::string_view lineEnd = "\r\n");

}  // namespace tb
