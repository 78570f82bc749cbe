// Fixed-record files: create, open, position at a record, read and write whole
// records. Any failure is fatal (FatalFileError): the terminal is restored, one line
// names the file, the operation and the system's error, and the program ends. The
// memory backing serves callers that must not write into the user's directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::kit {

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  virtual void Seek(long record) = 0;
  virtual void Read(std::uint8_t* record) = 0;  // reads one record at the position, moves on
  virtual void Write(const std::uint8_t* record) = 0;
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
  void Write(const std::uint8_t* record) override;
  void Flush() override;
  void Close() override;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  int fd_ = -1;
  long position_ = 0;  // record number
  long pendingStart_ = 0;
  std::vector<std::uint8_t> pending_;
};

class MemoryRecordFile final : public RecordFile {
 public:
  explicit MemoryRecordFile(int recordSize) : RecordFile(recordSize) {}
  void Seek(long record) override { position_ = record; }
  void Read(std::uint8_t* record) override;
  void Write(const std::uint8_t* record) override;
  long RecordCount() const { return static_cast<long>(bytes_.size()) / recordSize_; }

 private:
  std::vector<std::uint8_t> bytes_;
  long position_ = 0;
};

// True when a file of exactly that name is in the current directory.
bool FileExists(const std::string& name);

// Whole-file access for the small files that are rewritten as a whole. The file is
// opened for reading and writing, so a file that could not be written later stops the
// program here, as opening it for update would.
std::vector<std::uint8_t> ReadWholeFile(const std::string& name);
// Writes the bytes under a temporary name beside `name`, flushes them to disk and only
// then puts them in place: CreateWholeFile never over an existing file, ReplaceWholeFile
// over the old one (keeping its permissions). Either the old state or the new file is
// on disk afterwards, never a mix.
void CreateWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
void ReplaceWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
// False skips the flush to stable storage (benchmarks of the work around it).
extern bool SyncWholeFiles;

// Test seam: the next whole-file operation of a kind fails with `error`, as a full disk
// or a failing device would.
enum class WholeFileOp { Open, Read, Write, Flush, Rename };
void FailNextWholeFileOp(WholeFileOp op, int error);

// Ends the program after a failed file operation. The hook restores the terminal.
[[noreturn]] void FatalFileError(const std::string& file, const std::string& operation, int error);
// Exit status of a fatal file error.
constexpr int FatalFileStatus = 3;

}  // namespace orv::kit
