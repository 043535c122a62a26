// Any text as the output's settings file: every value read lies in its range (or is the default),
// what is written reads back to the same values, and limiting leaves them as they are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "midi/output_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using L = tb::OutputSettingLimits;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tb::OutputSettings s = tb::ParseOutputSettings(text);
  const bool inRange = s.pieceSize >= L::kMinPieceSize && s.pieceSize <= L::kMaxPieceSize && s.pauseMs >= 0 &&
                       s.pauseMs <= L::kMaxPauseMs &&
                       (s.lineRate == 0 || (s.lineRate >= L::kMinLineRate && s.lineRate <= L::kMaxLineRate)) &&
                       s.answerTimeoutMs >= L::kMinTimeoutMs && s.answerTimeoutMs <= L::kMaxTimeoutMs &&
                       s.retries >= 0 && s.retries <= L::kMaxRetries;
  if (!inRange) __builtin_trap();
  if (!(tb::ParseOutputSettings(tb::FormatOutputSettings(s)) == s)) __builtin_trap();
  if (!(tb::LimitOutputSettings(s) == s)) __builtin_trap();
  return 0;
}
