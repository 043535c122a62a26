// Files read and written with the system's own calls. The C++ streams would set up their whole
// locale machinery the first time one is made, which start-up has no use for.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tb {

// Writes every byte to an open file descriptor, going on after interrupted calls; false (errno set
// by the failed call) when a write fails.
bool WriteWhole(int fd, const void* data, std::size_t size);

class PlainFile {
 public:
  enum class Mode { Read, WriteTruncate };
  PlainFile(const std::filesystem::path& path, Mode mode);
  ~PlainFile();
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  // Up to size bytes; 0 at the end of the file, -1 on an error.
  std::ptrdiff_t Read(void* data, std::size_t size);
  // As many bytes as fit, up to size: stops early at the end of the file or on an error.
  std::size_t ReadFully(void* data, std::size_t size);
  // Every byte or false.
  bool WriteAll(const void* data, std::size_t size);

 private:
  int m_fd = -1;
};

}  // namespace tb
