#include "print/pdf_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace orv {

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
  throw std::system_error(error, std::generic_category(), what);
}

// A new temporary file beside `path`, holding `bytes` and flushed to disk; gives its name.
std::string WriteTemporary(const std::string& path, std::string_view bytes) {
  std::string name = path + ".XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) Fail("cannot create a file beside " + path, errno);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      ::unlink(name.c_str());
      Fail("cannot write " + path, error);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; a finished report gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int error = errno;
    ::unlink(name.c_str());
    Fail("cannot write " + path, error);
  }
  return name;
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string temporary = WriteTemporary(path, bytes);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    Fail("cannot write " + path, error);
  }
}

std::string NumberedName(const std::string& path, int n) {
  if (n == 1) return path;
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

// Renames `from` to `to` only when `to` is free. File systems without that kind of rename
// get a hard link, which also claims a name only when it is free.
bool RenameIfFree(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

void WriteFreshFile(const std::string& path, std::string_view bytes) {
  std::string temporary = WriteTemporary(path, bytes);
  if (!RenameIfFree(temporary, path)) {
    int error = errno;
    ::unlink(temporary.c_str());
    Fail("cannot write " + path, error);
  }
}

std::string WriteNewFile(const std::string& path, std::string_view bytes) {
  std::string temporary = WriteTemporary(path, bytes);
  for (int n = 1;; ++n) {
    std::string name = NumberedName(path, n);
    if (RenameIfFree(temporary, name)) return name;
    if (errno != EEXIST || n == 9999) {
      int error = errno;
      ::unlink(temporary.c_str());
      Fail("cannot write " + name, error);
    }
  }
}

}  // namespace orv
