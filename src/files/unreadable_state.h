// Saved-state files that cannot be used ("03w.dat" or a bank C/D file of another length, or one that
// cannot be read) are moved aside under a free name ending ".bad" before the start-up restores the
// state, so the defaults that replace them at exit never destroy them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_io.h"

namespace tb {

// Looks at "03w.dat" and the four bank files in dir; moves every regular file of the wrong length
// (or that cannot be read) to "<name>.bad", "<name>.1.bad", "<name>.2.bad", ... never replacing a
// file that is already there. Missing files are normal and are left alone.
std::vector<SetAsideFile> SetAsideUnreadableState(const std::filesystem::path& dir);

// The one message the user is shown about them (empty when the list is).
std::string SetAsideNotice(const std::vector<SetAsideFile>& files);

}  // namespace tb
