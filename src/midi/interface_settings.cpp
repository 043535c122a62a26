#include "midi/interface_settings.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/plain_file.h"
#include "files/file_io.h"

namespace tb {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text, std::size_t maxLines) {
  std::vector<std::string_view> lines;
  // A final "\n" ends the text without adding an empty line, so "a\nb\n" gives two lines and an
  // empty text gives none.
  while (!text.empty() && lines.size() < maxLines) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string Carried(std::string_view line) {
  return std::string(line.substr(0, std::min(line.size(), kCarriedLineLimit)));
}

// The file's first lines, each cut to kCarriedLineLimit bytes (and its CR), so that a long line
// does not push the values after it out of reach; at most kSettingsReadLimit bytes are looked at.
std::optional<std::string> ReadStart(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  PlainFile in(path, PlainFile::Mode::Read);
  if (!in.IsOpen()) return std::nullopt;
  std::string text;
  std::string chunk(64 * 1024, '\0');
  std::size_t lines = 0;
  std::size_t lineLength = 0;
  std::size_t seen = 0;
  // Stops once kSettingsLineCount line ends are kept or 16 MiB are read; the last chunk may pass
  // the byte limit.
  while (lines < kSettingsLineCount && seen < kSettingsReadLimit) {
    const std::ptrdiff_t read = in.Read(chunk.data(), chunk.size());
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    const auto got = static_cast<std::size_t>(read);
    seen += got;
    for (std::size_t i = 0; i < got && lines < kSettingsLineCount; ++i) {
      const char c = chunk[i];
      if (c == '\n') {
        text.push_back(c);
        ++lines;
        lineLength = 0;
      } else if (lineLength++ <= kCarriedLineLimit) {
        text.push_back(c);
      }
    }
  }
  return text;
}

}  // namespace

std::string SettingsFileName(std::string_view title) {
  return std::string(title.substr(0, std::min<std::size_t>(7, title.size()))) + ".ini";
}

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Growth stops at INT_MAX + 1, so long digit runs cannot overflow and "-2147483648" still
    // reaches INT_MIN; "99999999999" caps at 2147483648 and the clamp gives 2147483647.
    value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

InterfaceSettings ParseSettings(std::string_view text, const InterfaceSettings& defaults, std::vector<int>* unread) {
  const auto lines = SplitLines(text, kSettingsLineCount);
  // A line with a number in it (after blanks, an optional sign and a digit).
  auto readable = [&](std::size_t i) {
    if (i >= lines.size()) return false;
    std::string_view l = lines[i];
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    if (!l.empty() && (l.front() == '-' || l.front() == '+')) l.remove_prefix(1);
    // A line like "-x" or a blank line is not readable and takes its default instead of
    // LeadingNumber's 0.
    return !l.empty() && l.front() >= '0' && l.front() <= '9';
  };
  auto number = [&](std::size_t i, int fallback) {
    if (readable(i)) return LeadingNumber(lines[i]);
    if (unread) unread->push_back(static_cast<int>(i) + 1);
    return fallback;
  };
  // Defaults go through the same clamp; a value line "2" gives 1 and "-1" gives 0.
  auto flag = [&](std::size_t i, int fallback) { return std::clamp(number(i, fallback), 0, 1); };
  InterfaceSettings s;
  s.line1 = lines.size() > 1 ? Carried(lines[1]) : std::string();
  s.line2 = lines.size() > 2 ? Carried(lines[2]) : std::string();
  s.inPort = number(3, defaults.inPort);  // positions are checked against the lists when the window loads
  s.outPort = number(4, defaults.outPort);
  s.keyboardPort = number(5, defaults.keyboardPort);
  s.ChKbd = flag(6, defaults.ChKbd);
  s.CheckThru = flag(7, defaults.CheckThru);
  s.CheKK = flag(8, defaults.CheKK);
  s.ChekStart = flag(9, defaults.ChekStart);
  s.GlobalChannel = std::clamp(number(10, defaults.GlobalChannel), 0, 15);
  s.RmController = std::clamp(number(11, defaults.RmController), 0, 127);
  s.LmController = std::clamp(number(12, defaults.LmController), 0, 127);
  s.keyboardLayout = flag(13, defaults.keyboardLayout);
  s.graphicsOption = flag(14, defaults.graphicsOption);
  return s;
}

std::string FormatSettings(const InterfaceSettings& s) {
  std::string out;
  auto line = [&](std::string_view text) {
    out.append(text);
    out.append("\r\n");
  };
  line(kSettingsSection);
  line(s.line1);
  line(s.line2);
  // The same order as ParseSettings reads indexes 3 to 14; changing one without the other shifts
  // every value on reading back.
  for (const int v : {s.inPort, s.outPort, s.keyboardPort, s.ChKbd, s.CheckThru, s.CheKK, s.ChekStart,
                      s.GlobalChannel, s.RmController, s.LmController, s.keyboardLayout, s.graphicsOption}) {
    line(std::to_string(v));
  }
  return out;
}

SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, const InterfaceSettings& defaults) {
  namespace fs = std::filesystem;
  SettingsReadResult result;
  const std::string name = path.filename().string();
  const auto text = ReadStart(path);
  // The text must begin with the section text itself; a missing, non-regular or failed read also
  // falls through here.
  if (text && text->starts_with(kSettingsSection)) {
    std::vector<int> unread;
    result.settings = ParseSettings(*text, defaults, &unread);
    result.notice = UnreadLinesNotice(name, unread, "the default settings are used there");
    return result;
  }
  std::error_code ec;
  // symlink_status does not follow links, so a folder or dangling link counts as present; only a
  // missing path, or one whose status fails, is written without a notice.
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec) {
    // There but of no use: kept aside before a new one is written.
    result.notice = KeptAsideNotice(KeepAsBad(path), "the default settings are used");
  }
  result.writeError = WriteSettingsFile(path, defaults);
  if (!result.writeError) {
    // The written file is parsed again, so the returned settings are what the file now holds.
    if (auto text = ReadStart(path)) {
      result.settings = ParseSettings(*text);
      result.source = SettingsSource::WrittenDefaults;
      return result;
    }
  }
  // Both a failed write and a failed read-back end here; writeError is set only in the first case.
  result.settings = defaults;
  result.source = SettingsSource::DefaultsNotWritten;
  return result;
}

std::optional<std::string> WriteSettingsFile(const std::filesystem::path& path, const InterfaceSettings& settings) {
  return WriteFileAtomic(path, std::string_view(FormatSettings(settings)));
}

}  // namespace tb
