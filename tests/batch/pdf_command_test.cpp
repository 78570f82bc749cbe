// `orvantis pdf IN [OUT]`: saved printer bytes turned into PDF pages, the default name
// beside the input, standard output, and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "print/pdf_document.h"
#include "support/pdf_pages.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Runs `orvantis pdf` and the --pdf option of `orvantis report schedule` in a private directory
// and checks status, error text, standard output and the files left behind. The fixture stores
// TwoPages there as the input; each run returns a BatchOutcome, and the PDF bytes it made are
// split into pages or compared whole. Status 2 marks a request that is refused as given, status 1
// a file that cannot be read, taken or written.
const std::string TwoPages = "\r\n  first page\r\n\f\r\n\r\n  second page\r\n\f";

// The process id in the directory's name keeps test programs that run at the same time apart.
// Within one program the tests use the directory in turn, so SetUp also clears what an interrupted
// run may have left.
class PdfCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("orv_pdf_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // a command reads them. Binary mode keeps CR, LF and form feed as they are.
    std::ofstream(dir_ / "ORVANTIS.PRN", std::ios::binary) << TwoPages;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string In() const { return (dir_ / "ORVANTIS.PRN").string(); }
  fs::path dir_;
};

TEST_F(PdfCommand, WritesOnePdfPageAForm) {
  std::string out = (dir_ / "out.pdf").string();
  BatchOutcome o = Orvantis({"pdf", In(), out});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  std::vector<test::PdfPage> pages = test::PdfPages(FileBytes(out));
  ASSERT_EQ(pages.size(), 2u);
  // Page 2 starts after the first form feed, and its two CR LF pairs give the two empty lines. The
  // form feed at the very end closes this page without opening a third.
  EXPECT_EQ(test::PicaLines(pages[1], 18, 0), (std::vector<std::string>{"", "", "  second page"}));
  // Only the finished file is left: no temporary beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(PdfCommand, NamesThePdfAfterItsInputOrWritesToStandardOutput) {
  ASSERT_EQ(Orvantis({"pdf", In()}).status, 0);
  std::string named = FileBytes(dir_ / "ORVANTIS.pdf");
  // With position 0, rfind can match only at the start, so this tests for a prefix.
  EXPECT_EQ(named.rfind("%PDF-", 0), 0u);
  BatchOutcome piped = Orvantis({"pdf", In(), "-", "--paper", "A4"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  std::vector<test::PdfPage> pages = test::PdfPages(piped.out);
  ASSERT_EQ(pages.size(), 2u);
  // A4 is 297 mm high: 297 / 25.4 * 72 = 841.89 points.
  EXPECT_NEAR(pages[0].height, 841.89, 0.01);
}

// The name made from IN never takes the place of a file (a dangling link included)
// unless --force is given; an OUT the user names always does.
TEST_F(PdfCommand, ReplacesOnlyANamedFileOrWithForce) {
  const fs::path made = dir_ / "ORVANTIS.pdf";
  const fs::path named = dir_ / "named.pdf";
  struct Case {
    std::vector<std::string> args;
    bool dangling;  // the name taken is a symbolic link to nothing
    int status;
    fs::path replaced;  // "" when nothing may be
  };
  const Case cases[] = {
      {{"pdf", In()}, false, 2, ""},
      {{"pdf", In()}, true, 2, ""},
      {{"pdf", In(), "--force"}, false, 0, made},
      {{"pdf", In(), "--force"}, true, 0, made},
      {{"pdf", In(), named.string()}, false, 0, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + (c.dangling ? " over a dangling link" : ""));
    for (const fs::path& p : {made, named}) {
      // Removes a link itself, not what it leads to, so every case starts with both names set up
      // anew.
      fs::remove(p);
      if (c.dangling)
        fs::create_symlink(dir_ / "nowhere", p);
      else
        std::ofstream(p) << "kept";
    }
    BatchOutcome o = Orvantis(c.args);
    EXPECT_EQ(o.status, c.status);
    if (c.status == 2) {
      EXPECT_EQ(o.err, "orvantis pdf: " + made.string() +
                           " already exists: name OUT, or give --force to replace it\n");
    }
    for (const fs::path& p : {made, named}) {
      // An empty `replaced` equals neither path, so both names must then be as they were set up.
      const bool replaced = p == c.replaced;
      EXPECT_EQ(fs::is_symlink(p), c.dangling && !replaced) << p;
      // A dangling link left in place has no bytes to read. In the other cases the PDF prefix must
      // be there exactly when the name was replaced.
      if (!c.dangling || replaced) {
        EXPECT_EQ(FileBytes(p).rfind("%PDF-", 0) == 0, replaced) << p;
      }
    }
    // Writing through the link would have created its target; the PDF has to take the place of the
    // link itself.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  }
}

TEST_F(PdfCommand, RefusesWhatItCannotDo) {
  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::string missing = (dir_ / "missing.prn").string();
  // More pages than one PDF holds; a FIFO (which would wait for a writer), a device and
  // a file over the limit of printer bytes are refused without being read.
  const std::string longer = (dir_ / "long.prn").string();
  // Each form feed ends a page, so this input is one page over the limit.
  std::ofstream(longer, std::ios::binary) << std::string(MaxPdfPages + 1, '\f');
  const std::string fifo = (dir_ / "fifo.prn").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (dir_ / "huge.prn").string();
  std::ofstream(huge, std::ios::binary).close();
  // The shift binds before the `|`: 48 * 1,048,576 + 1 = 50,331,649 bytes, one over the limit, set
  // as a length without writing any data.
  fs::resize_file(huge, 48u << 20 | 1);
  const Refusal refusals[] = {
      {{"pdf"}, 2, "orvantis pdf: IN is required (a file of printer bytes, or -)\n"},
      {{"pdf", In(), "--paper", "legal"}, 2, "orvantis pdf: --paper must be letter or a4\n"},
      {{"pdf", In(), In()}, 2, "orvantis pdf: the PDF would replace " + In() + "\n"},
      {{"pdf", In(), "x.pdf", "extra"}, 2, "orvantis pdf: unknown argument: extra\n"},
      {{"pdf", missing},
       1,
       "orvantis pdf: cannot read " + missing + ": No such file or directory\n"},
      {{"pdf", longer},
       1,
       "orvantis pdf: " + longer +
           ": more than 32,767 pages, the most one PDF can hold: split it into smaller files\n"},
      {{"pdf", fifo}, 1, "orvantis pdf: " + fifo + ": not a regular file\n"},
      {{"pdf", "/dev/zero", "z.pdf"}, 1, "orvantis pdf: /dev/zero: not a regular file\n"},
      {{"pdf", dir_.string(), "z.pdf"},
       1,
       "orvantis pdf: " + dir_.string() + ": not a regular file\n"},
      {{"pdf", huge},
       1,
       "orvantis pdf: " + huge +
           ": more than 48 MiB of printer bytes: split it into smaller files\n"},
      {{"pdf", In(), (dir_ / "no" / "x.pdf").string()},
       1,
       "orvantis pdf: cannot create a file beside " + (dir_ / "no" / "x.pdf").string() +
           ": No such file or directory\n"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(testing::PrintToString(r.args));
    BatchOutcome o = Orvantis(r.args);
    EXPECT_EQ(o.status, r.status);
    EXPECT_EQ(o.err, r.message);
    EXPECT_EQ(o.out, "");
  }
  // The case that names the input as its own OUT must have left it whole.
  EXPECT_EQ(FileBytes(In()), TwoPages);
  EXPECT_FALSE(fs::exists(dir_ / "long.pdf"));
}

// `orvantis report schedule --pdf`: the document `orvantis pdf` makes of the report's bytes.
TEST_F(PdfCommand, ReportCommandWritesItsPagesAsPdf) {
  const std::vector<std::string> report = {
      "report", "schedule",   "--amount", "100000",  "--rate",   "10",     "--years",
      "30",     "--per-year", "12",       "--first", "01/01/89", "--type", "3"};
  // Takes its list by value because the report's terms are inserted in front of the options under
  // test.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), report.begin(), report.end());
    return Orvantis(more);
  };
  BatchOutcome bytes = with({});
  ASSERT_EQ(bytes.status, 0) << bytes.err;
  BatchOutcome pdf = with({"--pdf", "-", "--paper", "a4"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  // Compared byte for byte, so the same printer bytes and paper must give the same PDF each time.
  EXPECT_EQ(pdf.out, PdfOfStream(bytes.out, Paper::A4));
  const std::string file = (dir_ / "report.pdf").string();
  ASSERT_EQ(with({"--pdf", file}).status, 0);
  // No --paper was given here, so the expected document uses the default, Letter.
  EXPECT_EQ(FileBytes(file), PdfOfStream(bytes.out, Paper::Letter));

  struct Refusal {
    std::vector<std::string> more;
    std::string message;
  };
  const Refusal refusals[] = {
      {{"--pdf", file, "--output", "x.prn"}, "--output and --pdf cannot be used together"},
      {{"--paper", "a4"}, "--paper goes with --pdf"},
      {{"--pdf"}, "--pdf: needs a value (a file name, or - for standard output)"},
      {{"--pdf", ""}, "--pdf needs a FILE (- for standard output)"},
  };
  for (const Refusal& r : refusals) {
    BatchOutcome o = with(r.more);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "orvantis report schedule: " + r.message + "\n");
    EXPECT_EQ(o.out, "");
  }
}

}  // namespace
}  // namespace orv
