/*
 * Reads whole files with type and size checks, writes files by way of a temporary file beside the
 * target, and moves useless files aside under free ".bad" names. WriteFileAtomic names its
 * temporary file in the ".NAME.tmpNNN" form that TempTarget recognises, and first calls
 * RemoveStaleTempFiles so leftovers of earlier killed saves of the same file are cleared.
 * KeepAsBad tries KeepAs on one candidate name after another. The notice builders turn those
 * outcomes into the text the user sees.
 */
#include "files/file_io.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/plain_file.h"

namespace tb {

namespace fs = std::filesystem;

// The checks run in order so each failure gets its own error: a status error or absent path is
// NotFound, anything but a regular file (status follows symbolic links) is NotAFile, and only then
// is the size compared; a size error, an open failure or a short read keep the struct's default
// Unreadable with no data.
ReadResult ReadFileBytes(const fs::path& path, std::uintmax_t maxSize) {
  ReadResult result;
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    result.error = ReadError::NotFound;
    return result;
  }
  if (!fs::is_regular_file(status)) {
    result.error = ReadError::NotAFile;
    return result;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) return result;
  if (size > maxSize) {
    result.error = ReadError::TooLarge;
    return result;
  }
  PlainFile in(path, PlainFile::Mode::Read);
  if (!in.IsOpen()) return result;
  Bytes data(static_cast<std::size_t>(size));
  // A file that shrank after being measured reads fewer bytes and is reported as unreadable.
  if (in.ReadFully(data.data(), data.size()) != size) return result;
  // A file that grew while reading keeps what was there when it was measured.
  result.data = std::move(data);
  return result;
}

std::string ReadErrorText(ReadError error) {
  switch (error) {
    case ReadError::NotFound: return "no such file";
    case ReadError::NotAFile: return "not a regular file";
    case ReadError::TooLarge: return "file too large";
    case ReadError::Unreadable: return "cannot read the file";
  }
  // Reached only for a value outside the enumerators, such as one made by a cast.
  return "cannot read the file";
}

namespace {
constexpr std::size_t kTempDigitsMax = 6;  // the number after ".tmp" is below 1000000

// ".NAME.tmpNNN" with NAME not empty and one to six digits; NAME is given back.
std::optional<std::string> TempTarget(const std::string& file) {
  // Example: ".a.tmp12" has seven characters or more and a leading dot, its last ".tmp" is at 2,
  // the digits "12" pass, and "a" is returned; an at below 2 would leave NAME empty.
  if (file.size() < 7 || file[0] != '.') return std::nullopt;
  // rfind takes the last ".tmp", so a NAME that itself contains ".tmp" is kept whole.
  const auto at = file.rfind(".tmp");
  if (at == std::string::npos || at < 2) return std::nullopt;
  const std::string digits = file.substr(at + 4);
  if (digits.empty() || digits.size() > kTempDigitsMax) return std::nullopt;
  for (const char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  return file.substr(1, at - 1);
}
}  // namespace

std::size_t RemoveStaleTempFiles(const fs::path& folder, const fs::path& target) {
  constexpr auto kInProgress = std::chrono::minutes(1);
  std::error_code ec;
  std::size_t removed = 0;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = TempTarget(it->path().filename().string());
    if (!name || (!target.empty() && *name != target.filename().string())) continue;
    std::error_code fileError;
    // is_regular_file follows a symbolic link, so the separate is_symlink test keeps links named
    // like temporary files out.
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    const auto written = it->last_write_time(fileError);
    // A file written less than kInProgress ago, or whose time cannot be read, may belong to a save
    // still running and is left.
    if (fileError || now - written < kInProgress) continue;
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

namespace {
constexpr int kMaxBadNames = 1000;

// Keeps the file under target, which does not exist yet: a hard link (which can never replace a
// file) and the old name removed; where there are no hard links, a rename; where the file cannot
// be moved at all, a copy (the original is then replaced at exit, its bytes are kept).
bool KeepAs(const fs::path& from, const fs::path& target, std::string& problem) {
  std::error_code ec;
  // A hard link fails when target exists, so unlike rename it cannot overwrite a name taken after
  // KeepAsBad checked it.
  fs::create_hard_link(from, target, ec);
  if (!ec) {
    fs::remove(from, ec);
    return true;
  }
  // Target existing now means the name was taken meanwhile; false with problem left empty tells
  // KeepAsBad to try the next name.
  if (fs::exists(fs::symlink_status(target, ec))) return false;
  fs::rename(from, target, ec);
  if (!ec) return true;
  // copy_options::none makes copy_file fail rather than overwrite an existing target.
  if (fs::copy_file(from, target, fs::copy_options::none, ec) && !ec) return true;
  problem = ec.message();
  return false;
}

}  // namespace

std::string UnreadLinesNotice(const std::string& fileName, const std::vector<std::string>& items,
                              const std::string& instead) {
  if (items.empty()) return {};
  // With 25 items the first 20 are joined by commas and " and 5 more" follows.
  constexpr std::size_t kNamed = 20;
  std::string text = fileName + ": ";
  for (std::size_t i = 0; i < items.size() && i < kNamed; ++i) text += (i ? ", " : "") + items[i];
  if (items.size() > kNamed) text += " and " + std::to_string(items.size() - kNamed) + " more";
  return text + " could not be read; " + instead + ".";
}

std::string UnreadLinesNotice(const std::string& fileName, const std::vector<int>& lines, const std::string& instead) {
  std::vector<std::string> items;
  for (const int line : lines) items.push_back(std::to_string(line));
  if (!items.empty()) items.front() = (lines.size() == 1 ? "line " : "lines ") + items.front();
  return UnreadLinesNotice(fileName, items, instead);
}

std::string KeptAsideNotice(const SetAsideFile& aside, const std::string& instead) {
  const std::string name = aside.original.filename().string();
  if (aside.keptAs.empty()) return name + " could not be read and could not be kept aside: " + instead + ".";
  return name + " could not be read; it is kept as " + aside.keptAs.filename().string() + " and " + instead + ".";
}

SetAsideFile KeepAsBad(const fs::path& path) {
  SetAsideFile result{path, {}, {}};
  // path += appends to the whole name, so "x.cfg" is tried as "x.cfg.bad", then "x.cfg.1.bad" up
  // to "x.cfg.999.bad"; names that exist, even as dangling links, are skipped.
  for (int n = 0; n < kMaxBadNames; ++n) {
    fs::path target = path;
    target += n == 0 ? std::string(".bad") : "." + std::to_string(n) + ".bad";
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (KeepAs(path, target, result.problem)) {
      result.keptAs = target;
      return result;
    }
    // A failure with a reason is final; one without a reason means the name was taken meanwhile,
    // and the loop moves on.
    if (!result.problem.empty()) return result;
  }
  result.problem = "no free name ending .bad";
  return result;
}

std::optional<std::string> WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  RemoveStaleTempFiles(folder, path);
  std::random_device rd;
  // The suffix is below 1000000, within the six digits TempTarget accepts, so a leftover of this
  // save can later be recognised and removed.
  const std::string tmpName = "." + path.filename().string() + ".tmp" + std::to_string(rd() % 1000000);
  const fs::path tmp = folder / tmpName;
  // O_EXCL makes creation fail instead of reusing an existing file of that name; no other number
  // is tried, the error is returned.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno);
  if (!WriteWhole(fd, bytes.data(), bytes.size())) {
    // errno is copied before close and unlink, which may change it.
    const std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot write " + path.string() + ": " + why;
  }
  // fsync runs before the rename so the new bytes are on disk before the name points at them; a
  // close error counts as a write failure too.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return "cannot write " + path.string() + ": " + why;
  }
  // A rename within one folder replaces path in one step on POSIX systems, so readers see either
  // the old or the new whole file.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return "cannot replace " + path.string() + ": " + why;
  }
  return std::nullopt;
}

std::optional<std::string> WriteFileAtomic(const fs::path& path, const Bytes& bytes) {
  return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string SafeFileName(std::string_view name) {
  std::string out;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    // Control characters, DEL and the listed characters become '_', so "a/b" gives "a_b"; bytes
    // above 0x7F pass unchanged.
    if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", ch) != nullptr)
      out.push_back('_');
    else
      out.push_back(ch);
  }
  // Trailing blanks and dots are dropped (they vanish on some platforms).
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  // Example: " .." loses its trailing dots, then its leading blank, and becomes "unnamed".
  if (out.empty() || out == "." || out == "..") out = "unnamed";
  // Names reserved by the platform's file system.
  static constexpr std::array<const char*, 22> kReserved = {
      "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
      "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // The reserved test uses the part before the first dot, upper-cased: "con.txt" has stem "CON"
  // and becomes "_con.txt".
  std::string stem = out.substr(0, out.find('.'));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const char* r : kReserved)
    if (stem == r) {
      out = "_" + out;
      break;
    }
  return out;
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  // An empty ending always matches.
  if (ending.size() > text.size()) return false;
  const auto tail = text.substr(text.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(), ending.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::string LowerExtension(const fs::path& path) {
  // extension() gives the last dot and what follows it, so "a.TAR.GZ" gives "gz".
  std::string ext = path.extension().string();
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace tb
