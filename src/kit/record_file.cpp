#include "kit/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/console.h"

namespace orv::kit {

namespace {
constexpr std::size_t FlushThreshold = 64 * 1024;

// The process's file-creation mask, which the system applies to open() but not to the
// permissions given to a temporary file afterwards.
mode_t CurrentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset,
              const std::string& name) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      FatalFileError(name, "write", errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}
}  // namespace

DiskRecordFile::DiskRecordFile(std::string name, int recordSize, Mode mode)
    : RecordFile(recordSize), name_(std::move(name)) {
  int flags = mode == Mode::Create     ? O_RDWR | O_CREAT | O_TRUNC
              : mode == Mode::ReadOnly ? O_RDONLY
                                       : O_RDWR;
  fd_ = ::open(name_.c_str(), flags | O_CLOEXEC, 0644);
  if (fd_ < 0) FatalFileError(name_, mode == Mode::Create ? "create" : "open", errno);
}

DiskRecordFile::~DiskRecordFile() {
  if (fd_ >= 0) {
    Flush();
    ::close(fd_);
  }
}

void DiskRecordFile::Seek(long record) {
  if (record < 0) FatalFileError(name_, "seek", EINVAL);
  position_ = record;
}

void DiskRecordFile::Read(std::uint8_t* record) {
  Flush();
  std::size_t size = static_cast<std::size_t>(recordSize_);
  off_t offset = static_cast<off_t>(position_) * recordSize_;
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd_, record + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FatalFileError(name_, "read", errno);
    // Reading past the end of a typed file is an error of its own, as in the system's
    // run-time library: "disk read error".
    if (n == 0) FatalFileError(name_, "read past end of file", EIO);
    done += static_cast<std::size_t>(n);
  }
  ++position_;
}

void DiskRecordFile::Write(const std::uint8_t* record) {
  long expected = pendingStart_ + static_cast<long>(pending_.size()) / recordSize_;
  if (!pending_.empty() && position_ != expected) Flush();
  if (pending_.empty()) pendingStart_ = position_;
  pending_.insert(pending_.end(), record, record + recordSize_);
  ++position_;
  if (pending_.size() >= FlushThreshold) Flush();
}

void DiskRecordFile::Flush() {
  if (pending_.empty() || fd_ < 0) return;
  WriteAll(fd_, pending_.data(), pending_.size(), static_cast<off_t>(pendingStart_) * recordSize_,
           name_);
  pending_.clear();
}

void DiskRecordFile::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) FatalFileError(name_, "close", errno);
}

// Bytes beyond what was written read as zeros.
void MemoryRecordFile::Read(std::uint8_t* record) {
  const std::size_t size = static_cast<std::size_t>(recordSize_);
  const std::size_t offset = static_cast<std::size_t>(position_) * size;
  const std::size_t stored = offset < bytes_.size() ? std::min(size, bytes_.size() - offset) : 0;
  if (stored > 0) std::memcpy(record, bytes_.data() + offset, stored);
  std::memset(record + stored, 0, size - stored);
  ++position_;
}

void MemoryRecordFile::Write(const std::uint8_t* record) {
  std::size_t offset = static_cast<std::size_t>(position_) * recordSize_;
  if (bytes_.size() < offset + recordSize_) bytes_.resize(offset + recordSize_);
  std::memcpy(bytes_.data() + offset, record, recordSize_);
  ++position_;
}

bool SyncWholeFiles = true;

namespace {
bool faultArmed = false;
WholeFileOp faultOp = WholeFileOp::Open;
int faultError = 0;

// True, once, when the test seam makes this operation fail.
bool InjectedFault(WholeFileOp op) {
  if (!faultArmed || op != faultOp) return false;
  faultArmed = false;
  errno = faultError;
  return true;
}

void Check(WholeFileOp op, bool ok, const std::string& name, const char* operation) {
  if (InjectedFault(op) || !ok) FatalFileError(name, operation, errno);
}

// A fresh temporary file beside `name`, holding the bytes, flushed; gives its name.
std::string WriteTemporary(const std::string& name, const std::vector<std::uint8_t>& bytes,
                           mode_t mode) {
  std::string temp = name + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  Check(WholeFileOp::Open, fd >= 0, name, "create temporary file");
  auto fail = [&](const char* operation) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    FatalFileError(name, operation, error);
  };
  if (::fchmod(fd, mode) != 0) fail("create temporary file");
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = InjectedFault(WholeFileOp::Write)
                    ? -1
                    : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write");
    done += static_cast<std::size_t>(n);
  }
  if (InjectedFault(WholeFileOp::Flush) || (SyncWholeFiles && ::fsync(fd) != 0)) fail("flush");
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    FatalFileError(name, "close", error);
  }
  return temp;
}

// Makes the directory entry of a renamed or linked file last as well.
void SyncDirectory() {
  if (!SyncWholeFiles) return;
  int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void FailNextWholeFileOp(WholeFileOp op, int error) {
  faultArmed = true;
  faultOp = op;
  faultError = error;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  Check(WholeFileOp::Open, fd >= 0, name, "open");
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[16384];
  for (;;) {
    ssize_t n = InjectedFault(WholeFileOp::Read) ? -1 : ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      FatalFileError(name, "read", error);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), block, block + n);
  }
  ::close(fd);
  return bytes;
}

void CreateWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::string temp = WriteTemporary(name, bytes, 0644 & ~CurrentUmask());
  // link() puts the complete file in place and refuses a name that exists meanwhile.
  bool linked = !InjectedFault(WholeFileOp::Rename) && ::link(temp.c_str(), name.c_str()) == 0;
  int error = errno;
  ::unlink(temp.c_str());
  if (!linked) FatalFileError(name, "create", error);
  SyncDirectory();
}

void ReplaceWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  struct stat st;
  Check(WholeFileOp::Open, ::stat(name.c_str(), &st) == 0, name, "open");
  std::string temp = WriteTemporary(name, bytes, st.st_mode & 07777);
  if (InjectedFault(WholeFileOp::Rename) || ::rename(temp.c_str(), name.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    FatalFileError(name, "rename", error);
  }
  SyncDirectory();
}

bool FileExists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FatalFileError(const std::string& file, const std::string& operation, int error) {
  StopConsole();
  std::fprintf(stderr, "orvantis: %s: %s failed: error %d (%s)\n", file.c_str(), operation.c_str(),
               error, std::strerror(error));
  std::fflush(stderr);
  std::_Exit(FatalFileStatus);
}

}  // namespace orv::kit
