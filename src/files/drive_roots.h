// The places a drive box offers on a system without drive letters: the file system's root, the
// user's home folder and the mounted media (removable drives, network shares mounted by hand).
#pragma once

#include <string>
#include <vector>

namespace tb {

// "/" first, then home (when it is an absolute path), then the mount points at or under "/media",
// "/mnt" and "/run/media" in name order; each once. Mount points whose names hold control
// characters (they cannot be shown on one line) or that are not absolute are left out.
std::vector<std::string> DriveRoots(const std::vector<std::string>& mountPoints, const std::string& home);

// The root among roots that holds path: the longest that is path itself or one of its parent
// folders (compared by whole folder names). Empty when none does.
std::string DriveOfPath(const std::vector<std::string>& roots, const std::string& path);

}  // namespace tb
