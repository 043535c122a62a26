/*
 * Reads and writes the pad file as plain text. Lines splits off at most 49 lines, ParseDrumPadFile
 * takes names, notes and channels from fixed line positions, and FormatDrumPadFile writes the same
 * layout back. Names pass through CleanName in both directions, and numbers are clamped to 0..127
 * and 0..15 when read and when written, so a file that is written and read again gives the same
 * pads. ReadDrumPadFile and WriteDrumPadFile wrap the two around the file helpers.
 */
#include "editors/drums/drum_pad_file.h"

#include <vector>

#include "files/file_io.h"

namespace tb {

namespace {
constexpr std::size_t kPads = DrumPadTable::kPadCount;
// Larger files hold no pad set-up anyone wrote; lines past the 49th are never looked at.
constexpr std::uintmax_t kMaxFileSize = 16 * 1024 * 1024;

// Clamps v into lo..hi: Limit(200, 0, 127) gives 127, and Limit(-3, 0, 15) gives 0.
constexpr int Limit(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Cuts the line to kMaxPadNameLength bytes, backs off any UTF-8 character the cut split, then
// turns control bytes into blanks.
std::string CleanName(std::string_view line) {
  std::string name(line.substr(0, kMaxPadNameLength));
  // Do not end inside a UTF-8 sequence.
  if (line.size() > kMaxPadNameLength) {
    // Walks back over continuation bytes (10xxxxxx) to the lead byte, whose high bits give the
    // character's full length. Example: a 3-byte character whose lead byte is at index 30 leaves
    // only 2 of its bytes in the 32, so the name is cut to 30 bytes.
    std::size_t start = name.size();
    while (start > 0 && (static_cast<unsigned char>(name[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0) {
      const auto lead = static_cast<unsigned char>(name[start - 1]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (name.size() - (start - 1) < length) name.resize(start - 1);
    }
  }
  // Bytes below 0x20 and DEL become blanks; bytes 0x80 and up are left as they are, so UTF-8 names
  // survive.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return name;
}

// Splits at LF and drops one CR before it. It stops after 1 + 3 * kPads lines, so the rest of a
// large file is never scanned. A last line without an LF is kept, and text ending in LF gives no
// empty last line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < 1 + 3 * kPads) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}
}  // namespace

// Skips leading blanks, takes one sign, then reads digits up to the first non-digit and ignores
// whatever follows: " 36 x" gives 36, "x36" gives 0. The running value is capped at 1,000,000, so
// long digit strings cannot overflow.
int ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && Blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1'000'000) value = 1'000'000;
  }
  return static_cast<int>(negative ? -value : value);
}

DrumPads ParseDrumPadFile(std::string_view text) {
  DrumPads pads{};
  const auto lines = Lines(text);
  auto line = [&](std::size_t n) -> std::string_view { return n < lines.size() ? lines[n] : std::string_view{}; };
  for (std::size_t p = 0; p < kPads; ++p) {
    pads[p].name = CleanName(line(1 + p));
    pads[p].note = Limit(ReadDecimal(line(1 + kPads + p)), 0, 127);
    pads[p].channel = Limit(ReadDecimal(line(1 + 2 * kPads + p)), 0, 15);
  }
  return pads;
}

// Writes the section line, then all names, all notes and all channels as blocks, in the order
// ParseDrumPadFile expects.
std::string FormatDrumPadFile(const DrumPads& pads) {
  std::string text = std::string(kDrumPadSection) + "\r\n";
  for (const DrumPad& p : pads) text += CleanName(p.name) + "\r\n";
  for (const DrumPad& p : pads) text += std::to_string(Limit(p.note, 0, 127)) + "\r\n";
  for (const DrumPad& p : pads) text += std::to_string(Limit(p.channel, 0, 15)) + "\r\n";
  return text;
}

// When ReadFileBytes gives no data the result is empty; otherwise the bytes are parsed as text as
// they are.
std::optional<DrumPads> ReadDrumPadFile(const std::filesystem::path& path) {
  const ReadResult read = ReadFileBytes(path, kMaxFileSize);
  if (!read.data) return std::nullopt;
  const Bytes& d = *read.data;
  return ParseDrumPadFile(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// The whole text is formatted first and handed to WriteFileAtomic in one piece; the returned
// string, when present, is the failure reason.
std::optional<std::string> WriteDrumPadFile(const std::filesystem::path& path, const DrumPads& pads) {
  return WriteFileAtomic(path, std::string_view(FormatDrumPadFile(pads)));
}

}  // namespace tb
