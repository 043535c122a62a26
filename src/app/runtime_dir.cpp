/*
 * Sets XDG_RUNTIME_DIR, when it is unset or empty, to runtime-<user> under TMPDIR or /tmp, made
 * with mode 0700; any failing step leaves the variable as it was.
 */
#include "app/runtime_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tb {

namespace {
constexpr mode_t kPrivateFolder = S_IRWXU;  // 0700

std::string UserName() {
  if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name) return user->pw_name;
  return std::to_string(::geteuid());
}
}  // namespace

void ProvideRuntimeDir() {
  const char* current = std::getenv("XDG_RUNTIME_DIR");
  if (current && *current) return;
  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp && *temp ? std::string(temp) : std::string("/tmp"));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/runtime-" + UserName();
  if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return;
  // lstat does not follow links, so a symbolic link, another user's folder or one with other
  // permissions is refused.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 0777) != kPrivateFolder) return;
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace tb
