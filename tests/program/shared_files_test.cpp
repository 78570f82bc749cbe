// Files the program shares with others: a second ORVANTIS in the same directory, a payment
// file open in another ORVANTIS, a payment file larger than any can be, and data files that
// are symbolic links (followed when they are the user's own, refused when someone else
// planted them). "Another ORVANTIS" is a lock taken here, as another process would.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "kit/record_file.h"
#include "loan/payment_file_format.h"
#include "print/printer_channel.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// A 30-payment file made through the new-file form and closed again (R on its summary),
// and the keys that open it.
const std::string MakePay30 = "Apay30{Enter}110000{Tab}12{Tab}2{Tab}6{Tab}12060189{F10}{F10}R";
const std::string OpenPay30 = "APAY30{Enter}";
const std::string NameScreen = "Enter the desired filename ......";
const std::string EditorTitle = "Pymnt #        Date               Amounts";

// Every file of the directory with its bytes.
std::map<std::string, std::string> Directory() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator("."))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

class SharedFilesTest : public ProgramTest {};

TEST_F(SharedFilesTest, SecondStartInTheSameDirectoryIsRefusedBeforeAnythingChanges) {
  kit::FileLock otherProgram;
  ASSERT_TRUE(otherProgram.TryLock("AMORTMST.FIL"));
  const auto before = Directory();
  ProgramRun run;
  run.Type("E");
  RunResult r = run.Run();
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(run.Backend().Frames().empty());  // nothing drawn, the terminal untouched
  EXPECT_EQ(Directory(), before);
  otherProgram.Release();
  EXPECT_TRUE(run.Run().exited);  // the keys are still queued: E
}

TEST_F(SharedFilesTest, PaymentFileOpenInAnotherProgramStaysOnTheFileNameScreen) {
  Play(MakePay30);
  kit::FileLock otherProgram;
  ASSERT_TRUE(otherProgram.TryLock("PAY30.PMT"));
  ProgramRun& refused = Play(OpenPay30);
  EXPECT_NE(refused.LastShowing("PAY30.PMT is open in another ORVANTIS .... Try again later!"),
            nullptr);
  EXPECT_TRUE(Shows(refused.Last(), NameScreen));
  otherProgram.Release();
  EXPECT_TRUE(Shows(Play(OpenPay30).Last(), EditorTitle));
}

TEST_F(SharedFilesTest, PaymentFileLargerThanAnyIsRefusedUnread) {
  Play(MakePay30);
  fs::resize_file("PAY30.PMT", MaxPaymentFileBytes + 1);
  ProgramRun& refused = Play(OpenPay30);
  EXPECT_NE(refused.LastShowing("PAY30.PMT is larger than any payment file (28,688 bytes)"),
            nullptr);
  EXPECT_TRUE(Shows(refused.Last(), NameScreen));
  fs::resize_file("PAY30.PMT", MaxPaymentFileBytes);
  EXPECT_TRUE(Shows(Play(OpenPay30).Last(), EditorTitle));
}

// Links made here and, for the planted ones, given to "nobody" (which needs root).
class LinkTest : public SharedFilesTest {
 protected:
  void SetUp() override {
    SharedFilesTest::SetUp();
    fs::create_directory("elsewhere");
  }
  static void Plant(const std::string& link, const std::string& target) {
    fs::remove(link);
    fs::create_symlink(target, link);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::lchown(link.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)), 0);
  }
};

TEST_F(LinkTest, DataFileLinkOwnedByAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  for (const std::string name : {"AMORTMST.FIL", "AMORTPRT.DRV"}) {
    SCOPED_TRACE(name);
    const std::string target = "elsewhere/" + name;
    fs::copy_file(name, target, fs::copy_options::overwrite_existing);
    const std::string kept = ReadFile(name);
    Plant(name, target);
    ProgramRun run;
    run.Type("TE");
    RunResult r = run.Run();
    EXPECT_EQ(r.status, kit::FatalFileStatus);
    EXPECT_EQ(r.fatalLine, "orvantis: " + name +
                               ": open failed: error 13 (Permission denied): it is a symbolic "
                               "link owned by another user, which is not followed");
    EXPECT_EQ(ReadFile(target), kept);
    fs::remove(name);
    fs::rename(target, name);
  }
}

TEST_F(LinkTest, PrinterFileLinkOwnedByAnotherUserIsNotReady) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  std::ofstream("elsewhere/victim") << "kept";
  Plant("ORVANTIS.PRN", "elsewhere/victim");
  auto file = MakePrinterDestination("ORVANTIS.PRN");
  ProgramRun& run = Play("T100000{Tab}10{Tab}300{Tab}12010189{F10}P11{F10}x{Esc}", *file);
  EXPECT_NE(run.LastShowing("ORVANTIS.PRN: a symbolic link owned by another user"), nullptr);
  EXPECT_EQ(ReadFile("elsewhere/victim"), "kept");
}

TEST_F(LinkTest, PaymentFileLinkOwnedByAnotherUserIsRefusedOnTheFileNameScreen) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  Play(MakePay30);
  fs::rename("PAY30.PMT", "elsewhere/PAY30.PMT");
  Plant("PAY30.PMT", "elsewhere/PAY30.PMT");
  ProgramRun& refused = Play(OpenPay30);
  EXPECT_NE(refused.LastShowing("PAY30.PMT is a link owned by another user .... Try again!"),
            nullptr);
  EXPECT_TRUE(Shows(refused.Last(), NameScreen));
}

// The user's own links keep working; a save writes through the link onto the file it
// names, so the link goes on meaning what its owner made it mean.
TEST_F(LinkTest, OwnLinksAreFollowedAndAPaymentFileIsSavedThroughItsLink) {
  fs::rename("AMORTMST.FIL", "elsewhere/AMORTMST.FIL");
  fs::create_symlink("elsewhere/AMORTMST.FIL", "AMORTMST.FIL");
  Play(MakePay30);
  fs::rename("PAY30.PMT", "elsewhere/PAY30.PMT");
  fs::create_symlink("elsewhere/PAY30.PMT", "PAY30.PMT");
  const std::string before = ReadFile("elsewhere/PAY30.PMT");
  EXPECT_TRUE(Shows(Play(OpenPay30 + "{F5}100{F10}").Last(), "AMORTIZATION SUMMARY"));
  EXPECT_TRUE(fs::is_symlink("PAY30.PMT"));
  EXPECT_TRUE(fs::is_symlink("AMORTMST.FIL"));
  EXPECT_NE(ReadFile("elsewhere/PAY30.PMT"), before);
  EXPECT_NE(ReadFile("elsewhere/PAY30.PMT").find("10000"), std::string::npos);  // 100.00
  EXPECT_EQ(fs::file_size("elsewhere/AMORTMST.FIL"), 71604u);
}

}  // namespace
}  // namespace orv::test
