#include "batch/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace orv {

namespace {

// Reads what `fd` gives, up to limit + 1 bytes. The room for them is taken at once (all
// of the limit when the size is not known beforehand) and filled as they come, so the
// memory used is what was read, never the twice that growing a buffer would take.
InputRead ReadUpTo(int fd, std::size_t limit, std::optional<std::size_t> expected,
                   std::string& bytes) {
  bytes.clear();
  bytes.reserve(std::min(expected.value_or(limit), limit) + 1);
  char block[65536];
  for (;;) {
    std::size_t room = std::min(sizeof block, limit + 1 - bytes.size());
    ssize_t n = ::read(fd, block, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return InputRead::Failed;
    if (n == 0) return InputRead::Read;
    bytes.append(block, static_cast<std::size_t>(n));
    if (bytes.size() > limit) return InputRead::TooLarge;
  }
}

InputRead ReadRegular(int fd, const struct stat& info, std::size_t limit, std::string& bytes) {
  if (!S_ISREG(info.st_mode)) return InputRead::NotRegular;
  if (static_cast<unsigned long long>(info.st_size) > limit) return InputRead::TooLarge;
  return ReadUpTo(fd, limit, static_cast<std::size_t>(info.st_size), bytes);
}

}  // namespace

InputRead ReadInputFile(const std::string& name, std::size_t limit, std::string& bytes) {
  // Opening a FIFO for reading would wait for a writer: it is refused after the look.
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return InputRead::Failed;
  struct stat info {};
  InputRead result =
      ::fstat(fd, &info) != 0 ? InputRead::Failed : ReadRegular(fd, info, limit, bytes);
  int error = errno;
  ::close(fd);
  errno = error;
  return result;
}

InputRead ReadStandardInput(std::size_t limit, std::string& bytes) {
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) != 0) return InputRead::Failed;
  if (S_ISREG(info.st_mode)) return ReadRegular(STDIN_FILENO, info, limit, bytes);
  if (S_ISDIR(info.st_mode)) return InputRead::NotRegular;
  return ReadUpTo(STDIN_FILENO, limit, std::nullopt, bytes);
}

std::string InputReadText(InputRead result, const std::string& failed,
                          const std::string& tooLarge) {
  switch (result) {
    case InputRead::NotRegular:
      return "not a regular file";
    case InputRead::TooLarge:
      return tooLarge;
    default:
      return failed + std::strerror(errno);
  }
}

}  // namespace orv
