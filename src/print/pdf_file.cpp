#include "print/pdf_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace orv {

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
  throw std::system_error(error, std::generic_category(), what);
}

// Writes all of `bytes` to `fd`; gives 0 or the error.
int WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// A new temporary file beside `path`, holding `bytes` and flushed to disk; gives its name.
std::string WriteTemporary(const std::string& path, std::string_view bytes) {
  std::string name = path + ".XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) Fail("cannot create a file beside " + path, errno);
  if (int error = WriteAll(fd, bytes); error != 0) {
    ::close(fd);
    ::unlink(name.c_str());
    Fail("cannot write " + path, error);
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

// A device or FIFO named as the output is written to, as a shell's redirection would:
// renaming a file onto its name would put a plain file in the device's place.
void WriteToDevice(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot write " + path, errno);
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Fail("cannot write " + path, error);
}

// The name a new file takes for `path`: the file a link names, so the link keeps meaning
// what it meant; `path` itself otherwise (a link to nothing is replaced like a file, so a
// planted dangling link cannot make the program create a file elsewhere).
std::string LinkedPlace(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       std::free);
  return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
    return WriteToDevice(path, bytes);
  const std::string place = LinkedPlace(path);
  std::string temporary = WriteTemporary(place, bytes);
  if (::rename(temporary.c_str(), place.c_str()) != 0) {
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
