/*
 * Builds the list of drive roots a file browser offers, and finds which of those roots a path
 * belongs to. DriveRoots always starts with "/". It adds the home folder next, then mount points
 * under the usual media folders, sorted and without duplicates. Paths are compared without
 * trailing slashes. DriveOfPath picks the longest listed root that holds the path.
 */
#include "files/drive_roots.h"

#include <algorithm>
#include <string_view>

namespace tb {

namespace {
constexpr std::string_view kRoot = "/";
constexpr std::string_view kMediaFolders[] = {"/media", "/mnt", "/run/media"};

bool Shows(const std::string& path) {
  // Only absolute paths with no control characters are shown.
  if (path.empty() || path.front() != '/') return false;
  return std::none_of(path.begin(), path.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// path is folder or lies inside it.
bool Holds(std::string_view folder, std::string_view path) {
  // The root holds every absolute path.
  if (folder == kRoot) return !path.empty() && path.front() == '/';
  if (!path.starts_with(folder)) return false;
  // The match must end at a slash boundary. Example: "/mnt" holds "/mnt/usb" but not "/mntx".
  return path.size() == folder.size() || path[folder.size()] == '/';
}
}  // namespace

std::vector<std::string> DriveRoots(const std::vector<std::string>& mountPoints, const std::string& home) {
  std::vector<std::string> roots{std::string(kRoot)};
  const std::string homeFolder = WithoutTrailingSlash(home);
  // A home of "/" is skipped, as "/" is already the first root.
  if (Shows(homeFolder) && homeFolder != kRoot) roots.push_back(homeFolder);
  std::vector<std::string> media;
  for (const std::string& point : mountPoints) {
    const std::string folder = WithoutTrailingSlash(point);
    if (!Shows(folder)) continue;
    // Mount points outside the media folders, such as "/boot", are left out. A media folder
    // itself, such as "/mnt", is kept.
    const bool isMedia = std::any_of(std::begin(kMediaFolders), std::end(kMediaFolders),
                                     [&](std::string_view m) { return Holds(m, folder); });
    if (isMedia) media.push_back(folder);
  }
  std::sort(media.begin(), media.end());
  for (std::string& m : media)
    if (std::find(roots.begin(), roots.end(), m) == roots.end()) roots.push_back(std::move(m));
  return roots;
}

std::string DriveOfPath(const std::vector<std::string>& roots, const std::string& path) {
  const std::string target = WithoutTrailingSlash(path);
  std::string best;
  // Example: with roots "/" and "/media/usb", the path "/media/usb/x" gives "/media/usb". A
  // relative path matches no root and gives an empty string.
  for (const std::string& root : roots)
    if (Holds(root, target) && root.size() > best.size()) best = root;
  return best;
}

}  // namespace tb
