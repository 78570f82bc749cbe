#include "kit/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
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

// ---- Injected faults -----------------------------------------------------------------

struct Fault {
  int nth = 0;  // 0: none planned
  int error = 0;
  int seen = 0;
};
Fault faults[6];

// The error an operation is to fail with, or 0.
int InjectedFault(FileOp op) {
  Fault& fault = faults[static_cast<int>(op)];
  if (fault.nth == 0 || ++fault.seen < fault.nth) return 0;
  fault.nth = 0;
  return fault.error;
}

// ---- Unfinished files ----------------------------------------------------------------

// The path of a data file being created, kept in a plain buffer so that a signal handler
// can remove it; empty when no creation is under way.
char unfinishedPath[4096];
MemoryVolume* volume = nullptr;
std::string unfinishedMemoryName;

void SetUnfinished(const std::string& path) {
  std::snprintf(unfinishedPath, sizeof unfinishedPath, "%s", path.c_str());
}

// The temporary name a file is created under: hidden, beside its final place.
std::string TemporaryPath(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, base) + "." + name.substr(base) + ".new";
}

bool fatalThrows = false;
constexpr int PastEnd = -1;  // what a read gives at the end of the file
}  // namespace

// ---- Files on disk -------------------------------------------------------------------

DiskRecordFile::DiskRecordFile(std::string name, int recordSize, Mode mode)
    : RecordFile(recordSize), name_(name), path_(std::move(name)) {
  int flags = mode == Mode::Create     ? O_RDWR | O_CREAT | O_TRUNC
              : mode == Mode::ReadOnly ? O_RDONLY
                                       : O_RDWR;
  const char* operation = mode == Mode::Create ? "create" : "open";
  if (int error = InjectedFault(FileOp::Open)) Fail(operation, error);
  if (mode != Mode::ReadOnly && IsForeignLink(path_)) {
    failed_ = true;
    FatalFileError(name_, operation, EACCES, ForeignLinkAdvice);
  }
  fd_ = ::open(path_.c_str(), flags | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail(operation, errno);
}

DiskRecordFile::DiskRecordFile(std::string path, std::string name, int recordSize)
    : RecordFile(recordSize), name_(std::move(name)), path_(std::move(path)) {
  if (int error = InjectedFault(FileOp::Open)) Fail("create", error);
  // Not through a link someone left at the temporary name.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("create", errno);
}

DiskRecordFile::~DiskRecordFile() {
  if (fd_ < 0) return;
  try {
    if (!failed_) Flush();
  } catch (const FatalFileStop&) {
    // Only under the test seam: the failure has been reported already.
  }
  ::close(fd_);
}

void DiskRecordFile::Fail(const char* operation, int error) {
  failed_ = true;
  FatalFileError(name_, operation, error);
}

std::unique_ptr<DiskRecordFile> DiskRecordFile::TryOpen(const std::string& name, int recordSize) {
  if (InjectedFault(FileOp::Open) != 0) return nullptr;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::unique_ptr<DiskRecordFile>(new DiskRecordFile(fd, name, recordSize));
}

DiskRecordFile::DiskRecordFile(int fd, std::string name, int recordSize)
    : RecordFile(recordSize), name_(name), path_(std::move(name)), fd_(fd) {}

void DiskRecordFile::Seek(long record) {
  if (int error = InjectedFault(FileOp::Seek)) Fail("seek", error);
  if (record < 0) Fail("seek", EINVAL);
  position_ = record;
}

int DiskRecordFile::ReadAt(std::uint8_t* record) {
  Flush();
  if (int error = InjectedFault(FileOp::Read)) return error;
  std::size_t size = static_cast<std::size_t>(recordSize_);
  off_t offset = static_cast<off_t>(position_) * recordSize_;
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd_, record + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return PastEnd;
    done += static_cast<std::size_t>(n);
  }
  ++position_;
  return 0;
}

void DiskRecordFile::Read(std::uint8_t* record) {
  int error = ReadAt(record);
  // Reading past the end of a typed file is an error of its own, as in the system's
  // run-time library: "disk read error".
  if (error == PastEnd) Fail("read past end of file", EIO);
  if (error != 0) Fail("read", error);
}

bool DiskRecordFile::TryRead(std::uint8_t* record) {
  return ReadAt(record) == 0;
}

void DiskRecordFile::Write(const std::uint8_t* record) {
  long expected = pendingStart_ + static_cast<long>(pending_.size()) / recordSize_;
  if (!pending_.empty() && position_ != expected) Flush();
  if (pending_.empty()) pendingStart_ = position_;
  pending_.insert(pending_.end(), record, record + recordSize_);
  ++position_;
  if (pending_.size() >= FlushThreshold) Flush();
}

long DiskRecordFile::RecordCount() {
  Flush();
  struct stat st;
  if (::fstat(fd_, &st) != 0) Fail("stat", errno);
  return static_cast<long>(st.st_size / recordSize_);
}

void DiskRecordFile::Flush() {
  if (pending_.empty() || fd_ < 0) return;
  if (int error = InjectedFault(FileOp::Write)) Fail("write", error);
  const std::uint8_t* data = pending_.data();
  std::size_t size = pending_.size();
  off_t offset = static_cast<off_t>(pendingStart_) * recordSize_;
  while (size > 0) {
    ssize_t n = ::pwrite(fd_, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write", errno);
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  pending_.clear();
}

void DiskRecordFile::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  fd_ = -1;
  int error = InjectedFault(FileOp::Close);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Fail("close", error);
}

void DiskRecordFile::RenameTo(const std::string& name) {
  Flush();
  if (int error = InjectedFault(FileOp::Rename)) Fail("rename", error);
  if (::rename(path_.c_str(), name.c_str()) != 0) Fail("rename", errno);
  path_ = name_ = name;
}

// ---- Scratch records in memory -------------------------------------------------------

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

// ---- Data files of a memory volume ---------------------------------------------------

namespace {

// A file of the memory volume, failing as a file on disk does: reading past its end is
// fatal.
class VolumeFile final : public RecordFile {
 public:
  VolumeFile(std::string name, int recordSize) : RecordFile(recordSize), name_(std::move(name)) {}
  void Seek(long record) override {
    if (record < 0) FatalFileError(name_, "seek", EINVAL);
    position_ = record;
  }
  void Read(std::uint8_t* record) override {
    if (!TryRead(record)) FatalFileError(name_, "read past end of file", EIO);
  }
  bool TryRead(std::uint8_t* record) override {
    const std::vector<std::uint8_t>& bytes = Bytes();
    const std::size_t offset = static_cast<std::size_t>(position_) * recordSize_;
    if (offset + recordSize_ > bytes.size()) return false;
    std::memcpy(record, bytes.data() + offset, recordSize_);
    ++position_;
    return true;
  }
  void Write(const std::uint8_t* record) override {
    std::vector<std::uint8_t>& bytes = Bytes();
    const std::size_t offset = static_cast<std::size_t>(position_) * recordSize_;
    if (bytes.size() < offset + recordSize_) bytes.resize(offset + recordSize_);
    std::memcpy(bytes.data() + offset, record, recordSize_);
    ++position_;
  }
  long RecordCount() override { return static_cast<long>(Bytes().size()) / recordSize_; }
  void RenameTo(const std::string& name) {
    volume->files[name] = std::move(Bytes());
    volume->files.erase(name_);
    name_ = name;
  }

 private:
  std::vector<std::uint8_t>& Bytes() { return volume->files[name_]; }
  std::string name_;
  long position_ = 0;
};

std::unique_ptr<RecordFile> CreateInVolume(const std::string& name, int recordSize,
                                           const FileCreation& creation) {
  const std::string temporary = TemporaryPath(name);
  unfinishedMemoryName = temporary;
  auto file = std::make_unique<VolumeFile>(temporary, recordSize);
  volume->files[temporary].clear();
  creation.fill(*file);
  file->RenameTo(name);
  unfinishedMemoryName.clear();
  return file;
}

std::unique_ptr<RecordFile> CreateOnDisk(const std::string& name, int recordSize,
                                         const FileCreation& creation) {
  const std::string temporary = TemporaryPath(name);
  SetUnfinished(temporary);
  auto file = std::make_unique<DiskRecordFile>(temporary, name, recordSize);
  file->Seek(0);
  creation.fill(*file);
  file->RenameTo(name);
  unfinishedPath[0] = '\0';
  return file;
}

}  // namespace

// ---- Links and locks -----------------------------------------------------------------

bool IsForeignLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid();
}

namespace {
bool SameFile(int fd, const std::string& path) {
  struct stat open, named;
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens `path` and locks it; -1 when it cannot be opened or, with `inUse` set, when
// another process holds it. A file that was replaced between the open and the lock (a
// save by another process) is opened again.
int OpenLocked(const std::string& path, int flags, bool& inUse) {
  inUse = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      inUse = errno == EWOULDBLOCK;
      int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    if (SameFile(fd, path)) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}
}  // namespace

bool FileLock::TryLock(const std::string& path) {
  Release();
  bool inUse = false;
  fd_ = OpenLocked(path, O_RDONLY, inUse);
  return fd_ >= 0;
}

bool FileLock::Holds(const std::string& path) const {
  return fd_ >= 0 && SameFile(fd_, path);
}

void FileLock::Adopt(int fd) {
  Release();
  fd_ = fd;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// ---- Whole files ---------------------------------------------------------------------

bool SyncWholeFiles = true;

namespace {
// Writes the bytes to the temporary path beside `name`, flushed to disk, with `mode`, and
// gives its descriptor, still open. A failure ends the program and removes the
// unfinished temporary file.
int WriteTemporary(const std::string& name, const std::string& temporary,
                   const std::vector<std::uint8_t>& bytes, mode_t mode) {
  SetUnfinished(temporary);
  int error = InjectedFault(FileOp::Open);
  // Not through a link someone left at the temporary name.
  int fd = error != 0 ? -1
                      : ::open(temporary.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) FatalFileError(name, "create", error != 0 ? error : errno);
  if (::fchmod(fd, mode) != 0) FatalFileError(name, "create", errno);
  if (int injected = InjectedFault(FileOp::Write)) FatalFileError(name, "write", injected);
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FatalFileError(name, "write", errno);
    done += static_cast<std::size_t>(n);
  }
  // The flush to stable storage counts as part of closing, so the new file is whole on
  // disk before it takes the old one's place.
  error = InjectedFault(FileOp::Close);
  if (error == 0 && SyncWholeFiles && ::fsync(fd) != 0) error = errno;
  if (error != 0) FatalFileError(name, "close", error);
  return fd;
}

// Locks the written temporary file before it takes its place, so a lock moved to it
// never lapses; nobody else knows the file yet, so the lock is free.
void LockBeforePlacing(const std::string& name, int fd, FileLock* lock) {
  if (lock != nullptr && ::flock(fd, LOCK_EX | LOCK_NB) != 0) FatalFileError(name, "lock", errno);
}

// Once the file is in place: its descriptor becomes the lock, or is closed.
void KeepAsLockOrClose(const std::string& name, int fd, FileLock* lock) {
  if (lock != nullptr)
    lock->Adopt(fd);
  else if (::close(fd) != 0)
    FatalFileError(name, "close", errno);
}

// Makes the directory entry of a renamed or linked file last as well.
void SyncDirectory(const std::string& name) {
  if (!SyncWholeFiles) return;
  const std::size_t slash = name.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a save replaces: the one the user's own link names, or the name itself.
std::string SavedPath(const std::string& name) {
  if (IsForeignLink(name)) FatalFileError(name, "open", EACCES, ForeignLinkAdvice);
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char* resolved = ::realpath(name.c_str(), nullptr);
  if (resolved == nullptr) FatalFileError(name, "open", errno);
  std::string path = resolved;
  std::free(resolved);
  return path;
}

// Reads what `fd` holds, up to limit + 1 bytes; gives 0 or the error of a failed read.
int ReadAtMost(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::uint8_t block[16384];
  int error = InjectedFault(FileOp::Read);
  while (error == 0 && bytes.size() <= limit) {
    ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    bytes.insert(bytes.end(), block, block + n);
  }
  return error;
}
}  // namespace

WholeFileOpen OpenWholeFile(const std::string& name, std::size_t limit, FileLock& lock,
                            std::vector<std::uint8_t>& bytes) {
  if (volume != nullptr) {
    auto found = volume->files.find(name);
    if (found == volume->files.end()) FatalFileError(name, "open", ENOENT);
    if (found->second.size() > limit) return WholeFileOpen::TooLarge;
    bytes = found->second;
    return WholeFileOpen::Opened;
  }
  if (IsForeignLink(name)) return WholeFileOpen::ForeignLink;
  int error = InjectedFault(FileOp::Open);
  bool inUse = false;
  int fd = error != 0 ? -1 : OpenLocked(name, O_RDWR, inUse);
  if (inUse) return WholeFileOpen::InUse;
  if (fd < 0) FatalFileError(name, "open", error != 0 ? error : errno);
  struct stat st;
  bool fits = ::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) <= limit;
  error = fits ? ReadAtMost(fd, limit, bytes) : 0;
  fits = fits && bytes.size() <= limit;
  if (error != 0 || !fits) {
    ::close(fd);  // the lock goes with it
    bytes.clear();
    if (error != 0) FatalFileError(name, "read", error);
    return WholeFileOpen::TooLarge;
  }
  lock.Adopt(fd);
  return WholeFileOpen::Opened;
}

void CreateWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                     FileLock* lock) {
  if (volume != nullptr) {
    if (!volume->files.emplace(name, bytes).second) FatalFileError(name, "create", EEXIST);
    return;
  }
  const std::string temporary = TemporaryPath(name);
  int fd = WriteTemporary(name, temporary, bytes, 0644 & ~CurrentUmask());
  LockBeforePlacing(name, fd, lock);
  // link() puts the complete file in place and refuses a name that exists meanwhile.
  int error = InjectedFault(FileOp::Rename);
  if (error == 0 && ::link(temporary.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    FatalFileError(name, "create", error);
  }
  KeepAsLockOrClose(name, fd, lock);
  ::unlink(temporary.c_str());
  unfinishedPath[0] = '\0';
  SyncDirectory(name);
}

void ReplaceWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                      FileLock* lock) {
  if (volume != nullptr) {
    volume->files[name] = bytes;
    return;
  }
  const std::string path = SavedPath(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) FatalFileError(name, "open", errno);
  const std::string temporary = TemporaryPath(path);
  int fd = WriteTemporary(name, temporary, bytes, st.st_mode & 07777);
  LockBeforePlacing(name, fd, lock);
  int error = InjectedFault(FileOp::Rename);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    FatalFileError(name, "rename", error);
  }
  KeepAsLockOrClose(name, fd, lock);
  unfinishedPath[0] = '\0';
  SyncDirectory(path);
}

// ---- Opening -------------------------------------------------------------------------

bool FileExists(const std::string& name) {
  if (volume != nullptr) return volume->files.count(name) > 0;
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<RecordFile> OpenRecordFile(const std::string& name, int recordSize) {
  if (volume != nullptr) {
    if (!FileExists(name)) FatalFileError(name, "open", ENOENT);
    return std::make_unique<VolumeFile>(name, recordSize);
  }
  return std::make_unique<DiskRecordFile>(name, recordSize, DiskRecordFile::Mode::OpenExisting);
}

std::unique_ptr<RecordFile> TryOpenRecordFile(const std::string& name, int recordSize) {
  if (volume != nullptr)
    return FileExists(name) ? std::make_unique<VolumeFile>(name, recordSize) : nullptr;
  return DiskRecordFile::TryOpen(name, recordSize);
}

std::unique_ptr<RecordFile> OpenOrCreateRecordFile(const std::string& name, int recordSize,
                                                   const FileCreation& creation) {
  if (FileExists(name)) {
    std::unique_ptr<RecordFile> file = OpenRecordFile(name, recordSize);
    file->Seek(0);
    return file;
  }
  if (creation.begin) creation.begin();
  std::unique_ptr<RecordFile> file = volume != nullptr ? CreateInVolume(name, recordSize, creation)
                                                       : CreateOnDisk(name, recordSize, creation);
  if (creation.end) creation.end();
  file->Seek(0);
  return file;
}

// ---- Failures ------------------------------------------------------------------------

void RemoveUnfinishedFile() {
  if (unfinishedPath[0] != '\0') ::unlink(unfinishedPath);
  unfinishedPath[0] = '\0';
}

void FatalFileError(const std::string& file, const std::string& operation, int error,
                    std::string_view advice) {
  RemoveUnfinishedFile();
  if (volume != nullptr && !unfinishedMemoryName.empty()) volume->files.erase(unfinishedMemoryName);
  unfinishedMemoryName.clear();
  StopConsole();
  std::string line = "orvantis: " + file + ": " + operation + " failed: error " +
                     std::to_string(error) + " (" + std::strerror(error) + ")";
  if (!advice.empty()) line += ": " + std::string(advice);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (fatalThrows) throw FatalFileStop(FatalFileStatus, line);
  std::_Exit(FatalFileStatus);
}

void ThrowOnFatalFileError(bool enabled) {
  fatalThrows = enabled;
}

void InjectFileFault(FileOp op, int nth, int error) {
  faults[static_cast<int>(op)] = {nth, error, 0};
}

void ClearFileFaults() {
  for (Fault& fault : faults) fault = {};
}

void UseMemoryVolume(MemoryVolume* v) {
  volume = v;
}

bool UsesMemoryVolume() {
  return volume != nullptr;
}

}  // namespace orv::kit
