// Fixed-record files: create, open, position at a record, read and write whole
// records. Any failure is fatal (FatalFileError): the terminal is restored, one line
// names the file, the operation and the system's error, and the program ends. A data
// file is never left half-made: it is created under a temporary name and takes its own
// name only when complete.
//
// Two seams for tests and fuzzing: the n-th operation of a kind can be made to fail
// with a chosen error, and the data files can live in memory instead of the current
// directory. The scratch memory file serves callers that must not write into the user's
// directory at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv::kit {

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  virtual void Seek(long record) = 0;
  virtual void Read(std::uint8_t* record) = 0;  // reads one record at the position, moves on
  // Reads one record without ending the program: false when it cannot be read.
  virtual bool TryRead(std::uint8_t* record) = 0;
  virtual void Write(const std::uint8_t* record) = 0;
  // The number of whole records in the file.
  virtual long RecordCount() = 0;
  virtual void Flush() {}
  virtual void Close() {}
  int RecordSize() const { return recordSize_; }

 protected:
  explicit RecordFile(int recordSize) : recordSize_(recordSize) {}
  int recordSize_;
};

// A file in the current directory. Writes are collected in memory and handed to the
// system in large blocks; a read or a seek away from them flushes first, so reads
// always see what was written.
class DiskRecordFile final : public RecordFile {
 public:
  enum class Mode { OpenExisting, ReadOnly, Create };
  DiskRecordFile(std::string name, int recordSize, Mode mode);
  ~DiskRecordFile() override;
  void Seek(long record) override;
  void Read(std::uint8_t* record) override;
  bool TryRead(std::uint8_t* record) override;
  void Write(const std::uint8_t* record) override;
  long RecordCount() override;
  void Flush() override;
  void Close() override;
  const std::string& Name() const { return name_; }
  // Gives a file created under a temporary path its own name; reported as `name`.
  void RenameTo(const std::string& name);

  // Opens an existing file for reading only, or gives null when it cannot be opened.
  static std::unique_ptr<DiskRecordFile> TryOpen(const std::string& name, int recordSize);
  // A file created at `path` whose failures are reported under `name`.
  DiskRecordFile(std::string path, std::string name, int recordSize);

 private:
  DiskRecordFile(int fd, std::string name, int recordSize);  // adopts an open file
  [[noreturn]] void Fail(const char* operation, int error);
  int ReadAt(std::uint8_t* record);  // 0, the error of a failed read, or -1 past the end

  std::string name_;
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  long position_ = 0;  // record number
  long pendingStart_ = 0;
  std::vector<std::uint8_t> pending_;
};

// Scratch records in memory; reading where nothing was written gives zeros.
class MemoryRecordFile final : public RecordFile {
 public:
  explicit MemoryRecordFile(int recordSize) : RecordFile(recordSize) {}
  void Seek(long record) override { position_ = record; }
  void Read(std::uint8_t* record) override;
  bool TryRead(std::uint8_t* record) override {
    Read(record);
    return true;
  }
  void Write(const std::uint8_t* record) override;
  long RecordCount() override { return static_cast<long>(bytes_.size()) / recordSize_; }

 private:
  std::vector<std::uint8_t> bytes_;
  long position_ = 0;
};

// True when a file of exactly that name is in the current directory (or in the memory
// volume while one is used).
bool FileExists(const std::string& name);

// Opens an existing data file for reading and writing.
std::unique_ptr<RecordFile> OpenRecordFile(const std::string& name, int recordSize);
// Opens an existing file for reading only; null when it cannot be opened.
std::unique_ptr<RecordFile> TryOpenRecordFile(const std::string& name, int recordSize);

// How a missing data file is made: `fill` writes its first records; `begin` and `end`
// run around the creation (the program's notice that the file is being created).
struct FileCreation {
  std::function<void(RecordFile&)> fill;
  std::function<void()> begin, end;
};
// Opens a data file for reading and writing, creating it when it is missing: filled
// under a temporary name and renamed into place once complete, so a failure leaves no
// file behind. The file is given positioned at record 0.
std::unique_ptr<RecordFile> OpenOrCreateRecordFile(const std::string& name, int recordSize,
                                                   const FileCreation& creation);

// ---- Links and locks -----------------------------------------------------------------

// True when `path` is a symbolic link owned by someone other than the user running the
// program. Such a link, planted where others can write, could point anywhere: a data file
// is never written through it (the rule Linux applies in sticky directories).
bool IsForeignLink(const std::string& path);
// The words a refused link is reported with.
constexpr const char* ForeignLinkAdvice =
    "it is a symbolic link owned by another user, which is not followed";

// An exclusive lock on a file, taken without waiting and held until released or until the
// process ends (nothing is left behind to clean up).
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }
  // Locks the file now at `path`; false when another process holds it (errno
  // EWOULDBLOCK) or it cannot be opened (errno says why). A file replaced between the
  // open and the lock is opened again.
  bool TryLock(const std::string& path);
  // True while the lock is on the file now at `path`.
  bool Holds(const std::string& path) const;
  // Takes over a descriptor whose file this process has just locked.
  void Adopt(int fd);
  void Release();

 private:
  int fd_ = -1;
};

// ---- Whole files ---------------------------------------------------------------------

// Whole-file access for the small files that are rewritten as a whole (payment files),
// held locked while they are open so that no other ORVANTIS writes them meanwhile.
enum class WholeFileOpen { Opened, InUse, TooLarge, ForeignLink };
// Reads file `name` of at most `limit` bytes (a larger one is refused unread) and locks
// it in `lock`. The file is opened for reading and writing, so a file that could not be
// written later stops the program here, as opening it for update would.
WholeFileOpen OpenWholeFile(const std::string& name, std::size_t limit, FileLock& lock,
                            std::vector<std::uint8_t>& bytes);
// Writes the bytes under the temporary name beside `name`, flushes them to disk and only
// then puts them in place: CreateWholeFile never over an existing file, ReplaceWholeFile
// over the old one (keeping its permissions; through the user's own link onto the file it
// names). Either the old state or the new file is on disk afterwards, never a mix. With
// `lock`, the new file is locked before it takes its place and the lock moves to it. The
// faults of the seam below are: open (creating the temporary file), write, close (with the
// flush) and rename (putting it in place).
void CreateWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                     FileLock* lock = nullptr);
void ReplaceWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                      FileLock* lock = nullptr);
// False skips the flush to stable storage (benchmarks of the work around it).
extern bool SyncWholeFiles;

// ---- Failures ------------------------------------------------------------------------

// Ends the program after a failed file operation: restores the terminal, removes a file
// left unfinished, writes one line and exits with FatalFileStatus. `advice` follows the
// system's error when there is a cure to name.
[[noreturn]] void FatalFileError(const std::string& file, const std::string& operation, int error,
                                 std::string_view advice = {});
// Exit status of a fatal file error.
constexpr int FatalFileStatus = 3;

// Removes a data file whose creation has not finished (async-signal-safe).
void RemoveUnfinishedFile();

// Test seam: instead of ending the process, a fatal file error throws FatalFileStop
// (after the terminal is restored and the line is written).
struct FatalFileStop : std::runtime_error {
  FatalFileStop(int status, const std::string& line) : std::runtime_error(line), status(status) {}
  int status;
};
void ThrowOnFatalFileError(bool enabled);

// Test seam: the n-th operation of a kind from now on (counted from 1) fails with
// `error`. Opening covers creating; renaming is the last step of a creation.
enum class FileOp { Open, Read, Write, Seek, Close, Rename };
void InjectFileFault(FileOp op, int nth, int error);
void ClearFileFaults();

// Fuzzing seam: data files in memory, by name. While a volume is used, FileExists, the
// record files and the whole files work on it instead of the current directory.
struct MemoryVolume {
  std::map<std::string, std::vector<std::uint8_t>> files;
};
void UseMemoryVolume(MemoryVolume* volume);  // null: the current directory again
bool UsesMemoryVolume();

}  // namespace orv::kit
