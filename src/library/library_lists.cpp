#include "library/library_lists.h"

#include <algorithm>

#include "files/file_io.h"

namespace tb {

namespace {
constexpr std::uintmax_t kMaxListFileSize = 1024 * 1024;

bool Acceptable(std::string_view line) {
  if (line.empty() || line.size() > kMaxListLine) return false;
  return std::none_of(line.begin(), line.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}
}  // namespace

const char* ListFileName(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "pr_lib.ini";
    case LibraryKind::Combi: return "cb_lib.ini";
    case LibraryKind::Effect: return "fx_lib.ini";
  }
  return "";
}

const char* ListTag(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "PRG";
    case LibraryKind::Combi: return "CMB";
    case LibraryKind::Effect: return "FX";
  }
  return "";
}

std::vector<std::string> ParseListFile(std::string_view text) {
  std::vector<std::string> list;
  std::size_t start = 0;
  while (start < text.size() && list.size() < kMaxListEntries) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Acceptable(line)) list.emplace_back(line);
    start = end + 1;
  }
  return list;
}

std::vector<std::string> ReadListFile(const std::filesystem::path& path) {
  const ReadResult r = ReadFileBytes(path, kMaxListFileSize);
  if (!r.data) return {};
  return ParseListFile(std::string_view(reinterpret_cast<const char*>(r.data->data()), r.data->size()));
}

std::optional<std::string> WriteListFile(const std::filesystem::path& path, const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& line : list) {
    if (!Acceptable(line)) continue;
    text += line;
    text += "\r\n";
  }
  return WriteFileAtomic(path, std::string_view(text));
}

void AddRemembered(std::vector<std::string>& list, const std::string& path) {
  if (!Acceptable(path) || std::find(list.begin(), list.end(), path) != list.end()) return;
  list.insert(list.begin(), path);
  if (list.size() > kMaxListEntries) list.resize(kMaxListEntries);
}

}  // namespace tb
