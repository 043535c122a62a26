/*
 * Reads and writes the output's settings as an "[Output]" section of Key=Value lines.
 * ParseOutputSettings starts from the defaults and overwrites each known key whose value is a
 * whole number within OutputSettingLimits, reporting the rest. FormatOutputSettings writes every
 * key in the same form. ReadOutputSettingsFile adds a size limit, setting aside of unusable files
 * and the user's notice; WriteOutputSettingsFile writes the formatted text atomically.
 */
#include "midi/output_settings_file.h"

#include <algorithm>
#include <charconv>

#include "files/file_io.h"

namespace tb {

namespace {

// A settings file this long is not one we wrote.
constexpr std::uintmax_t kReadLimit = 64 * 1024;

constexpr const char* kPieceSize = "PieceSize";
constexpr const char* kPauseMs = "PauseMs";
constexpr const char* kLineRate = "LineRate";
constexpr const char* kWaitForAnswer = "WaitForAnswer";
constexpr const char* kAnswerTimeoutMs = "AnswerTimeoutMs";
constexpr const char* kRetries = "Retries";

// The trailing '\r' is stripped too, so lines written with "\r\n" and split on '\n' compare
// cleanly.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text as a number, or nothing.
std::optional<long long> Number(std::string_view text) {
  text = Trim(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects an empty value, trailing text such as "12ms", and a number too large for long long.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Sets `target` to the value when it lies in [low, high]; leaves the default otherwise.
// Sets `target` to the value when it lies in [low, high]; leaves the default otherwise (false).
template <typename T>
bool Take(std::string_view text, long long low, long long high, T& target) {
  const auto value = Number(text);
  // The range is checked on the long long before the cast, so narrowing to the target's type
  // cannot wrap. A failed take leaves target as it was.
  if (!value || *value < low || *value > high) return false;
  target = static_cast<T>(*value);
  return true;
}

}  // namespace

OutputSettings LimitOutputSettings(OutputSettings s) {
  using L = OutputSettingLimits;
  // For example, a piece size of 8 becomes 16, and one of 100,000 becomes 35310.
  s.pieceSize = std::clamp<std::size_t>(s.pieceSize, L::kMinPieceSize, L::kMaxPieceSize);
  s.pauseMs = std::clamp(s.pauseMs, 0, L::kMaxPauseMs);
  // A rate of 0 means no cable time and is kept; a rate of 600 rises to 1200.
  if (s.lineRate != 0) s.lineRate = std::clamp(s.lineRate, L::kMinLineRate, L::kMaxLineRate);
  s.answerTimeoutMs = std::clamp(s.answerTimeoutMs, L::kMinTimeoutMs, L::kMaxTimeoutMs);
  s.retries = std::clamp(s.retries, 0, L::kMaxRetries);
  return s;
}

OutputSettings ParseOutputSettings(std::string_view text, std::vector<std::string>* unread, bool* recognised) {
  using L = OutputSettingLimits;
  OutputSettings s;
  // Set by the section text anywhere in the file, or further down by any known key.
  if (recognised) *recognised = text.find(kOutputSettingsSection) != std::string_view::npos;
  const auto take = [unread](std::string_view key, std::string_view value, long long low, long long high, auto& target) {
    if (!Take(value, low, high, target) && unread) unread->emplace_back(key);
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t eq = line.find('=');
    // Lines without '=' are skipped, the section line and blank lines among them. Unknown keys
    // fall through every branch and are ignored without a report.
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    if (recognised && (key == kPieceSize || key == kPauseMs || key == kLineRate || key == kWaitForAnswer ||
                       key == kAnswerTimeoutMs || key == kRetries))
      *recognised = true;
    // Each matching line assigns again, so a repeated key ends with its last valid value. An
    // invalid repeat keeps the earlier value and is still reported.
    if (key == kPieceSize) {
      take(key, value, L::kMinPieceSize, L::kMaxPieceSize, s.pieceSize);
    } else if (key == kPauseMs) {
      take(key, value, 0, L::kMaxPauseMs, s.pauseMs);
    } else if (key == kLineRate) {
      // A rate of 0 lies below kMinLineRate, so it is accepted here before the range check. A
      // value that is no number compares unequal to 0 and is reported by take.
      if (Number(value) == 0) s.lineRate = 0;
      else take(key, value, L::kMinLineRate, L::kMaxLineRate, s.lineRate);
    } else if (key == kWaitForAnswer) {
      take(key, value, 0, 1, s.waitForAnswer);
    } else if (key == kAnswerTimeoutMs) {
      take(key, value, L::kMinTimeoutMs, L::kMaxTimeoutMs, s.answerTimeoutMs);
    } else if (key == kRetries) {
      take(key, value, 0, L::kMaxRetries, s.retries);
    }
  }
  return s;
}

std::string FormatOutputSettings(const OutputSettings& s) {
  std::string out;
  auto line = [&](std::string_view key, long long value) {
    out.append(key).append("=").append(std::to_string(value)).append("\r\n");
  };
  // Lines end with "\r\n"; Trim strips the '\r' again on reading.
  out.append(kOutputSettingsSection).append("\r\n");
  line(kPieceSize, static_cast<long long>(s.pieceSize));
  line(kPauseMs, s.pauseMs);
  line(kLineRate, s.lineRate);
  line(kWaitForAnswer, s.waitForAnswer ? 1 : 0);
  line(kAnswerTimeoutMs, s.answerTimeoutMs);
  line(kRetries, s.retries);
  return out;
}

std::optional<OutputSettings> ReadOutputSettingsFile(const std::filesystem::path& path, std::string* notice) {
  const std::string name = path.filename().string();
  const ReadResult read = ReadFileBytes(path, kReadLimit);
  // NotFound gives nullopt so the caller keeps its current settings; any other failure falls back
  // to the defaults.
  if (!read.data) {
    if (read.error == ReadError::NotFound) return std::nullopt;
    // There but of no use (too large to be ours, unreadable, a folder): kept aside, the defaults
    // stand in.
    const SetAsideFile aside = KeepAsBad(path);
    if (notice) *notice = KeptAsideNotice(aside, "the default settings are used");
    return OutputSettings{};
  }
  const std::string text(read.data->begin(), read.data->end());
  std::vector<std::string> unread;
  bool recognised = false;
  OutputSettings settings = ParseOutputSettings(text, &unread, &recognised);
  // An empty file recognises nothing but is not set aside: it gives the defaults with no notice.
  if (!recognised && !text.empty()) {
    // Neither the section nor one setting: not this file at all (random bytes, another file).
    if (notice) *notice = KeptAsideNotice(KeepAsBad(path), "the default settings are used");
    return OutputSettings{};
  }
  // The notice is set only when some known key could not be read; those keys keep their defaults.
  if (notice && !unread.empty()) *notice = UnreadLinesNotice(name, unread, "the default settings are used there");
  return settings;
}

std::optional<std::string> WriteOutputSettingsFile(const std::filesystem::path& path, const OutputSettings& settings) {
  return WriteFileAtomic(path, std::string_view(FormatOutputSettings(settings)));
}

}  // namespace tb
