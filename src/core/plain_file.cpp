/*
 * Wraps one POSIX file descriptor. The constructor opens it and the destructor closes it. A failed
 * open leaves m_fd at -1, and every call then reports failure: -1 from Read, 0 from ReadFully,
 * false from WriteAll. Every loop retries calls that EINTR interrupted.
 */
#include "core/plain_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tb {

PlainFile::PlainFile(const std::filesystem::path& path, Mode mode) {
  // The mode 0644 applies only when O_CREAT makes a new file. O_CLOEXEC keeps the descriptor out
  // of programs started with exec.
  const int flags = mode == Mode::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
  do m_fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  while (m_fd < 0 && errno == EINTR);
}

PlainFile::~PlainFile() {
  if (m_fd >= 0) ::close(m_fd);
}

std::ptrdiff_t PlainFile::Read(void* data, std::size_t size) {
  if (m_fd < 0) return -1;
  for (;;) {
    const ssize_t n = ::read(m_fd, data, size);
    // Only EINTR is retried. A return of 0 means end of file and is passed on.
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::size_t PlainFile::ReadFully(void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const std::ptrdiff_t n = Read(p + done, size - done);
    // End of file and an error both end the loop, so the caller sees only a short count.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool WriteWhole(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // a write that takes nothing would never end
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PlainFile::WriteAll(const void* data, std::size_t size) { return m_fd >= 0 && WriteWhole(m_fd, data, size); }

}  // namespace tb
