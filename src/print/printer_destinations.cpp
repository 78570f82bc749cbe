// The destinations of the printer channel on this system: a file every job is appended
// to, a printer device asked for its status, and a command that gets each job on its
// standard input.
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kit/record_file.h"
#include "print/pdf_destination.h"
#include "print/printer_channel.h"

extern char** environ;

namespace orv {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// How long a stalled write or a print command that does not end waits between two looks
// at the stop test.
constexpr int StallSliceMs = 50;

// Writes all of the bytes to a descriptor that does not block (a pipe, a FIFO, a device).
// While it takes nothing, the stop test is asked between short waits, so Esc stops the
// job (false, with the job marked stopped) and a termination signal ends the program. A
// pipe whose reader has gone gives EPIPE instead of ending the program.
bool WriteWatchingStalls(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool written = true;
  while (written && !bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, StallSliceMs) <= 0) written = !StopWhileStalled();
      continue;
    }
    if (n < 0 && errno == EINTR) {
      written = !StopWhileStalled();
      continue;
    }
    written = false;
  }
  if (!written && errno == EPIPE) {
    const timespec noWait{};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  int error = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// After a write: a failed one closes the descriptor, so a later job starts afresh.
bool KeptOpen(int& fd, bool written) {
  if (!written) CloseFd(fd);
  return written;
}

// Appends every job to a file, opened when the first job asks for the status. The file
// only ever holds whole jobs: one that fails is cut off again.
class FileDestination final : public PrinterDestination {
 public:
  explicit FileDestination(std::string path) : path_(std::move(path)) {}
  ~FileDestination() override { CloseFd(fd_); }
  std::uint8_t Status() override { return Open() ? PrinterReadyBusyClear : PrinterFault; }
  bool BeginJob() override;
  bool Write(std::string_view bytes) override;
  std::string EndJob() override { return ""; }
  std::string Delivered() override { return "Report added to " + path_; }
  std::string Fault() override { return fault_; }

 private:
  bool Open();
  std::string path_;
  std::string fault_;
  int fd_ = -1;
  off_t jobStart_ = -1;  // the file's size before the job
};

// A link someone else owns is not followed: it could make the reports grow any file.
bool FileDestination::Open() {
  if (fd_ >= 0) return true;
  if (kit::IsForeignLink(path_)) {
    fault_ = path_ + ": a symbolic link owned by another user";
    return false;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  fault_ = fd_ < 0 ? path_ + ": " + std::strerror(errno) : "";
  return fd_ >= 0;
}

bool FileDestination::BeginJob() {
  if (!Open()) return false;
  jobStart_ = ::lseek(fd_, 0, SEEK_END);
  return true;
}

bool FileDestination::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (WriteAll(fd_, bytes)) return true;
  const int error = errno;
  if (jobStart_ >= 0 && ::ftruncate(fd_, jobStart_) != 0) {
    // The part of the job stays: nothing else can be done about it here.
  }
  CloseFd(fd_);
  fault_ = path_ + ": " + std::strerror(error);
  return false;
}

// A printer device. Its status comes from the printer driver; a device that has no
// status to give (a terminal, a FIFO) is ready whenever it can be opened for writing.
class DeviceDestination final : public PrinterDestination {
 public:
  explicit DeviceDestination(std::string path) : path_(std::move(path)) {}
  ~DeviceDestination() override { CloseFd(fd_); }
  std::uint8_t Status() override {
    if (!Open()) return PrinterFault;
    int lines = 0;
    if (::ioctl(fd_, LPGETSTATUS, &lines) != 0) return PrinterReadyBusyClear;
    // The driver gives the port's status lines; busy and acknowledge are inverted there.
    return static_cast<std::uint8_t>((lines ^ 0x48) & 0xF8);
  }
  bool BeginJob() override { return Open(); }
  bool Write(std::string_view bytes) override {
    return KeptOpen(fd_, fd_ >= 0 && WriteWatchingStalls(fd_, bytes));
  }
  std::string EndJob() override { return ""; }

 private:
  // Neither opening nor writing waits: a FIFO without a reader is simply not ready, and
  // a printer that takes no bytes is watched (WriteWatchingStalls).
  bool Open() {
    if (fd_ >= 0) return true;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd_ >= 0;
  }
  std::string path_;
  int fd_ = -1;
};

// Each job runs the command through /bin/sh, in a process group of its own, with the
// job's bytes on its standard input. Its output is discarded; its first line of errors
// explains a failed run. A command that stops reading or never ends is waited for only
// as long as the user does not stop the job; stopped, or with the program ending, its
// whole group is ended.
class CommandDestination final : public PrinterDestination {
 public:
  explicit CommandDestination(std::string command) : command_(std::move(command)) {}
  ~CommandDestination() override { Abandon(); }
  std::uint8_t Status() override {
    return ::access(Shell, X_OK) == 0 ? PrinterReadyBusyClear : PrinterFault;
  }
  bool BeginJob() override;
  bool Write(std::string_view bytes) override {
    return KeptOpen(input_, input_ >= 0 && WriteWatchingStalls(input_, bytes));
  }
  std::string EndJob() override;
  void Abandon() override;

 private:
  static constexpr const char* Shell = "/bin/sh";
  std::string FirstErrorLine();
  bool WaitForExit(int& status);
  void EndGroup(int& status);
  std::string command_;
  int input_ = -1;
  std::FILE* errors_ = nullptr;
  pid_t child_ = -1;
};

bool CommandDestination::BeginJob() {
  EndJob();
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  errors_ = std::tmpfile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (errors_ != nullptr)
    posix_spawn_file_actions_adddup2(&actions, fileno(errors_), 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
  int failed =
      posix_spawn(&child_, Shell, &actions, &attributes, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  if (failed != 0) {
    child_ = -1;
    ::close(pipeFds[1]);
    return false;
  }
  input_ = pipeFds[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  return true;
}

// Waits for the command to end, asking the stop test between short waits; false when
// the user stopped the job first.
bool CommandDestination::WaitForExit(int& status) {
  for (;;) {
    pid_t ended = ::waitpid(child_, &status, WNOHANG);
    if (ended == child_ || (ended < 0 && errno != EINTR)) return true;
    if (StopWhileStalled()) return false;
    ::poll(nullptr, 0, StallSliceMs);
  }
}

// Ends the command's whole group: asked first, then made to.
void CommandDestination::EndGroup(int& status) {
  ::kill(-child_, SIGTERM);
  for (int waited = 0; waited < 200; waited += 10) {
    if (::waitpid(child_, &status, WNOHANG) == child_) return;
    ::poll(nullptr, 0, 10);
  }
  ::kill(-child_, SIGKILL);
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

void CommandDestination::Abandon() {
  CloseFd(input_);
  if (child_ > 0) {
    int status = 0;
    EndGroup(status);
    child_ = -1;
  }
  if (errors_ != nullptr) std::fclose(errors_);
  errors_ = nullptr;
}

std::string CommandDestination::FirstErrorLine() {
  if (errors_ == nullptr) return "";
  std::rewind(errors_);
  char line[128] = "";
  if (std::fgets(line, sizeof line, errors_) == nullptr) return "";
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string CommandDestination::EndJob() {
  CloseFd(input_);
  std::string trouble;
  if (child_ > 0) {
    int status = 0;
    // Stopped while the command would not end: it is ended, and the job is a stopped one.
    bool ended = PrintJobStopped() ? false : WaitForExit(status);
    if (!ended) {
      EndGroup(status);
      status = 0;
    }
    child_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      trouble = "Printer command failed with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      trouble = "Printer command ended by signal " + std::to_string(WTERMSIG(status));
    if (!trouble.empty())
      if (std::string why = FirstErrorLine(); !why.empty()) trouble += ": " + why;
  }
  if (errors_ != nullptr) std::fclose(errors_);
  errors_ = nullptr;
  return trouble;
}

bool NamesCommand(const std::string& dest) {
  return !dest.empty() && dest.front() == '|';
}

bool NamesDevice(const std::string& dest) {
  if (dest.rfind("/dev/", 0) == 0) return true;
  struct stat info {};
  return ::stat(dest.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

bool NamesFile(const std::string&) {
  return true;
}

std::unique_ptr<PrinterDestination> MakeCommand(const std::string& dest) {
  return std::make_unique<CommandDestination>(dest.substr(1));
}
std::unique_ptr<PrinterDestination> MakeDevice(const std::string& dest) {
  return std::make_unique<DeviceDestination>(dest);
}
std::unique_ptr<PrinterDestination> MakeFile(const std::string& dest) {
  return std::make_unique<FileDestination>(dest);
}

struct DestinationKind {
  bool (*names)(const std::string& dest);
  std::unique_ptr<PrinterDestination> (*make)(const std::string& dest);
};

// The kinds of destination, tried in order; a plain path is a file.
const DestinationKind Kinds[] = {
    {NamesCommand, MakeCommand},
    {NamesPdfFile, MakePdfDestination},
    {NamesDevice, MakeDevice},
    {NamesFile, MakeFile},
};

}  // namespace

std::unique_ptr<PrinterDestination> MakePrinterDestination(const std::string& dest) {
  for (const DestinationKind& kind : Kinds)
    if (kind.names(dest)) return kind.make(dest);
  return nullptr;
}

}  // namespace orv
