// Saved-state files that cannot be used ("03w.dat" or a bank C/D file of another length, or one that
// cannot be read) are moved aside under a free name ending ".bad" before the start-up restores the
// state, so the defaults that replace them at exit never destroy them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/value_tables.h"
#include "files/file_io.h"

namespace tb {

// Looks at "03w.dat" and the four bank files in dir; moves every regular file of the wrong length
// (or that cannot be read) to "<name>.bad", "<name>.1.bad", "<name>.2.bad", ... never replacing a
// file that is already there. Missing files are normal and are left alone.
std::vector<SetAsideFile> SetAsideUnreadableState(const std::filesystem::path& dir);

// The one message the user is shown about them (empty when the list is).
std::string SetAsideNotice(const std::vector<SetAsideFile>& files);

// What the user is told about the card-name files in dir that were read in part or not at all;
// a file of no use is kept aside by KeepAsBad first (the next names received are written anew).
std::vector<std::string> CardFileNotices(const std::filesystem::path& dir, const std::vector<CardFileProblem>& problems);

}  // namespace tb
