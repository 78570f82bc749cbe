// Failed file operations, made to happen at every file operation of start-up, the schedule
// store and the printer codes: each ends the run with one line naming the file, the
// operation and the system's error, the terminal given back first, and no data file
// changed or left half-made. A help file that cannot be read never ends the run.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "kit/record_file.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using kit::FileOp;

// Every file of the working directory with its bytes.
std::map<std::string, std::string> DirectoryContents() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

struct Fault {
  const char* name;
  bool filesExist;  // the data files are there before the run
  FileOp op;
  int nth, error;
  const char* keys;
  const char* line;  // "" : the run goes on
};

// The operations in the order the program does them. Start-up in an empty directory:
// open 1 creates AMORTMST.FIL, 2 opens the shipped help file, 3 creates AMORTPRT.DRV;
// AMORTMST.FIL's 71,604 bytes go out in writes 1 and 2, AMORTPRT.DRV's record in write 3.
const Fault Faults[] = {
    {"CreateStore", false, FileOp::Open, 1, ENOSPC, "E",
     "AMORTMST.FIL: create failed: error 28 (No space left on device)"},
    {"PositionNewStore", false, FileOp::Seek, 1, EIO, "E",
     "AMORTMST.FIL: seek failed: error 5 (Input/output error)"},
    {"FillStore", false, FileOp::Write, 1, ENOSPC, "E",
     "AMORTMST.FIL: write failed: error 28 (No space left on device)"},
    {"FinishStore", false, FileOp::Write, 2, ENOSPC, "E",
     "AMORTMST.FIL: write failed: error 28 (No space left on device)"},
    {"NameStore", false, FileOp::Rename, 1, EACCES, "E",
     "AMORTMST.FIL: rename failed: error 13 (Permission denied)"},
    {"CreateCodes", false, FileOp::Open, 3, EACCES, "E",
     "AMORTPRT.DRV: create failed: error 13 (Permission denied)"},
    {"WriteCodes", false, FileOp::Write, 3, ENOSPC, "E",
     "AMORTPRT.DRV: write failed: error 28 (No space left on device)"},
    {"NameCodes", false, FileOp::Rename, 2, EIO, "E",
     "AMORTPRT.DRV: rename failed: error 5 (Input/output error)"},
    {"UnreadableHelpIsPassedOver", false, FileOp::Open, 2, EACCES, "E", ""},
    // With the files there: open 1 is AMORTMST.FIL, 3 AMORTPRT.DRV, read 1 its record.
    {"OpenStore", true, FileOp::Open, 1, EACCES, "E",
     "AMORTMST.FIL: open failed: error 13 (Permission denied)"},
    {"OpenCodes", true, FileOp::Open, 3, EIO, "E",
     "AMORTPRT.DRV: open failed: error 5 (Input/output error)"},
    {"ReadCodes", true, FileOp::Read, 1, EIO, "E",
     "AMORTPRT.DRV: read failed: error 5 (Input/output error)"},
    {"CloseStoreAtExit", true, FileOp::Close, 1, EIO, "E",
     "AMORTMST.FIL: close failed: error 5 (Input/output error)"},
    {"CloseCodesAtExit", true, FileOp::Close, 2, ENOSPC, "E",
     "AMORTPRT.DRV: close failed: error 28 (No space left on device)"},
    // The schedule store while T works: its writes, then the browser's reads.
    {"WriteSchedule", true, FileOp::Write, 1, ENOSPC, "T100000{Tab}10{Tab}300{Tab}12010189{F10}D",
     "AMORTMST.FIL: write failed: error 28 (No space left on device)"},
    {"ReadSchedule", true, FileOp::Read, 2, EIO, "T100000{Tab}10{Tab}300{Tab}12010189{F10}D",
     "AMORTMST.FIL: read failed: error 5 (Input/output error)"},
};

void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}

class FileFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  void TearDown() override { kit::ClearFileFaults(); }
  TempWorkDir dir;
};

TEST_P(FileFaultTest, FailureIsFatalAndClear) {
  const Fault& f = GetParam();
  if (f.filesExist) {
    ProgramRun first;
    first.Type("E");
    ASSERT_TRUE(first.Run().exited);
  }
  const auto before = DirectoryContents();
  kit::InjectFileFault(f.op, f.nth, f.error);
  ProgramRun run;
  run.Type(f.keys);
  RunResult r = run.Run();
  if (*f.line == '\0') {
    EXPECT_TRUE(r.exited) << r.fatalLine << r.failure;
    return;
  }
  EXPECT_EQ(r.status, kit::FatalFileStatus);
  EXPECT_EQ(r.fatalLine, std::string("orvantis: ") + f.line);
  EXPECT_GE(run.Backend().Stops(), 1);
  const auto after = DirectoryContents();
  if (f.filesExist) {
    // Only the schedule's own scratch records may have been written.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.at("AMORTPRT.DRV"), before.at("AMORTPRT.DRV"));
    EXPECT_EQ(after.at("AMORTMST.FIL").size(), before.at("AMORTMST.FIL").size());
  } else {
    // Nothing half-made: the store is there only when it was complete.
    for (const auto& [name, bytes] : after) {
      EXPECT_EQ(name, "AMORTMST.FIL");
      EXPECT_EQ(bytes.size(), 71604u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, FileFaultTest, ::testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterCodeFile, ShorterThanItsRecordStopsTheStartNamingTheCure) {
  TempWorkDir dir;
  {
    ProgramRun first;
    first.Type("E");
    ASSERT_TRUE(first.Run().exited);
  }
  fs::resize_file("AMORTPRT.DRV", 0);
  ProgramRun run;
  run.Type("E");
  RunResult r = run.Run();
  EXPECT_EQ(r.status, kit::FatalFileStatus);
  EXPECT_EQ(r.fatalLine,
            "orvantis: AMORTPRT.DRV: read failed: error 5 (Input/output error): the file is "
            "shorter than its 40-byte record; delete it and the default printer codes are "
            "written again at the next start");
  fs::remove("AMORTPRT.DRV");
  ProgramRun again;
  again.Type("E");
  EXPECT_TRUE(again.Run().exited);
  EXPECT_EQ(fs::file_size("AMORTPRT.DRV"), 40u);
}

}  // namespace
}  // namespace orv::test
