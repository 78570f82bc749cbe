// The words of the command line as a newcomer types them, through the real binary: the
// first word names a command (or `help`), mistyped words get the nearest one, options
// say when their value is missing, `--` ends the options, a decimal comma is refused
// instead of misread, binary output never goes to a terminal, and the manual's OUTPUT
// section names every JSON key the commands write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/binary_run.h"

namespace {

using orv::test::FileText;
using orv::test::Orvantis;
using orv::test::Output;
using Words = std::vector<std::string>;

const Words Loan = {"--amount", "1000", "--years", "1", "--per-year", "12"};
const Words ScheduleLoan = {"schedule", "--amount",   "1000", "--rate",  "5",       "--years",
                            "1",        "--per-year", "12",   "--first", "01/01/90"};
const Words RatesOptions = {
    "--amount",         "50000", "--rate",           "6",    "--years", "30", "--per-year", "12",
    "--rate-increment", ".25",   "--loan-increment", "5000", "--type",  "1"};

Words With(Words words, const Words& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

Words Solve(const Words& more) {
  return With(With({"solve", "--find", "payment"}, Loan), more);
}

std::string Shown(const Words& words) {
  std::string shown;
  for (const std::string& w : words) shown += w + " ";
  return shown;
}

// Each refusal: its exit status and its one line on standard error, nothing on standard
// output.
TEST(CommandWords, RefusalsNameTheWordAndWhatWouldDo) {
  struct Case {
    Words args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      // The first word is the command, whatever follows it.
      {{"frobnicate", "--x"}, 2, "orvantis: unknown command 'frobnicate' (see orvantis --help)"},
      {{"schedul", "--amount", "5"},
       2,
       "orvantis: unknown command 'schedul' (did you mean 'schedule'?)"},
      {{"help", "frobnicate"}, 2, "orvantis: unknown command 'frobnicate' (see orvantis --help)"},
      // A mistyped option gets the nearest of its command's options.
      {{"schedule", "--jsn"},
       2,
       "orvantis schedule: unknown argument: --jsn (did you mean '--json'?)"},
      {{"payoff", "--amont", "5"},
       2,
       "orvantis payoff: unknown arguments: --amont 5 (did you mean '--amount'?)"},
      {{"compare", "lengths", "--decrement-year=5"},
       2,
       "orvantis compare lengths: unknown argument: --decrement-year=5 (did you mean "
       "'--decrement-years'?)"},
      {{"schedule", "--nonsense", "1"}, 2, "orvantis schedule: unknown arguments: --nonsense 1"},
      // An option without its value says what it needs.
      {{"schedule", "--amount"},
       2,
       "orvantis schedule: --amount: needs a value (an amount such as 250000)"},
      {Solve({"--rate", "--json"}), 2,
       "orvantis solve: --rate: needs a value (a percentage such as 6.5)"},
      {With(ScheduleLoan, {"--months"}), 2,
       "orvantis schedule: --months: needs a value (a number of months such as 6)"},
      {{"report", "schedule", "--type"},
       2,
       "orvantis report schedule: --type: needs a value (1, 2 or 3)"},
      // An empty value is a value: the field left blank, checked as the form checks it.
      {Solve({"--rate", ""}), 2,
       "orvantis solve: --rate: Interest rate is not within allowable range."},
      // `--` ends the options: what follows is a name, here of a file that is not there.
      {{"pdf", "--", "-odd.prn"},
       1,
       "orvantis pdf: cannot read -odd.prn: No such file or directory"},
      {With(ScheduleLoan, {"--", "--csv"}), 2, "orvantis schedule: unknown argument: --csv"},
      // A comma only separates thousands.
      {Solve({"--rate", "6,5"}), 2, "orvantis solve: --rate: '6,5' — use a point for decimals"},
      {{"solve", "--find", "payment", "--amount", "1000,50", "--rate", "5", "--years", "1",
        "--per-year", "12"},
       2,
       "orvantis solve: --amount: '1000,50' — use a point for decimals"},
      {With(ScheduleLoan, {"--extra", "1,2345"}), 2,
       "orvantis schedule: --extra: '1,2345' — use a point for decimals"},
      {Solve({"--rate", "5", "--payment", ",5"}), 2,
       "orvantis solve: --payment: ',5' — use a point for decimals"},
      // The exit statuses the manual gives: a payment file is input (2), printer bytes
      // that cannot be read are a file failure (1).
      {{"schedule", "--payment-file", "NOSUCH.PMT"},
       2,
       "orvantis schedule: NOSUCH.PMT: cannot be read: No such file or directory"},
      {{"pdf", "NOSUCH.PRN"}, 1, "orvantis pdf: cannot read NOSUCH.PRN: No such file or directory"},
      // The full-screen program's long monochrome option is taken as /M is.
      {{"--monochrome"}, 2, "orvantis: standard input is not a terminal"},
      {{"-m", "x"}, 2, "orvantis: unknown command 'x' (see orvantis --help)"},
      // The rate-and-amount report by its name in the help, and by its older one.
      {{"report", "amounts", "--type", "1"}, 2, "orvantis report amounts: --amount is required"},
      {{"report", "rates", "--type", "1"}, 2, "orvantis report rates: --amount is required"},
  };
  for (const Case& c : cases) {
    const Output o = Orvantis(c.args);
    EXPECT_EQ(o.status, c.status) << Shown(c.args);
    EXPECT_EQ(o.err, c.err + "\n") << Shown(c.args);
    EXPECT_EQ(o.out, "") << Shown(c.args);
  }
}

// Two spellings of the same request give the same output and status.
TEST(CommandWords, SpellingsOfTheSameRequestAgree) {
  struct Case {
    Words args, same;
  };
  const Case cases[] = {
      {{"help"}, {"--help"}},
      {{"help", "schedule"}, {"schedule", "--help"}},
      {{"help", "compare", "amounts"}, {"compare", "amounts", "--help"}},
      {{"help", "report", "amounts"}, {"report", "amounts", "--help"}},
      {{"-m", "help", "schedule"}, {"schedule", "--help"}},
      {{"-C", "/", "help"}, {"--help"}},
      {With({"-C", "/", "report"}, With(ScheduleLoan, {"--type", "1"})),
       With({"report"}, With(ScheduleLoan, {"--type", "1"}))},
      {Solve({"--rate", "5", "--amount", "1,000"}), Solve({"--rate", "5"})},
      {Solve({"--rate", "5", "--amount", "1,234,567.89"}),
       Solve({"--rate", "5", "--amount", "1234567.89"})},
      {With({"report", "amounts"}, RatesOptions), With({"report", "rates"}, RatesOptions)},
      {{"--paper", "a4", "solve", "--find", "payment", "--amount", "1000", "--rate", "5", "--years",
        "1", "--per-year", "12"},
       Solve({"--rate", "5"})},
  };
  for (const Case& c : cases) {
    const Output a = Orvantis(c.args), b = Orvantis(c.same);
    EXPECT_EQ(a.status, 0) << Shown(c.args) << a.err;
    EXPECT_EQ(a.status, b.status) << Shown(c.args);
    EXPECT_EQ(a.out, b.out) << Shown(c.args);
    EXPECT_NE(a.out, "") << Shown(c.args);
  }
}

// A PDF meant for standard output is refused when that is a terminal (a pseudo-terminal
// from `script`), and still written when it is redirected.
TEST(CommandWords, PdfIsNotWrittenToATerminal) {
  const std::string report = std::string(ORV_BINARY) +
                             " report schedule --amount 1000 --rate 5 --years 1 --per-year 12 "
                             "--first 01/01/90 --type 2 --pdf -";
  struct Case {
    std::string command, shown;
  } cases[] = {
      {"printf x | " ORV_BINARY " pdf -",
       "orvantis pdf: a PDF is not written to a terminal: name OUT, or redirect standard output\n"
       " status=2\n"},
      {"printf x > in.prn; " ORV_BINARY " pdf in.prn -",
       "orvantis pdf: a PDF is not written to a terminal: name OUT, or redirect standard output\n"
       " status=2\n"},
      {report,
       "orvantis report schedule: --pdf -: a PDF is not written to a terminal: name a FILE, or "
       "redirect standard output\n status=2\n"},
      {report + " | head -c 5", "%PDF- status=0\n"},
  };
  for (const Case& c : cases) {
    const std::string inner =
        "d=$(mktemp -d); cd $d && " + c.command + " 2>&1; echo \" status=$?\"; rm -rf $d";
    FILE* pipe = ::popen(("script -qec '" + inner + "' /dev/null </dev/null").c_str(), "r");
    std::string text;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
    std::erase(text, '\r');
    EXPECT_EQ(text, c.shown) << c.command;
  }
}

// The hidden description the build makes the shell completion from: every command, the
// options of each part, their value choices and which name files.
TEST(CommandWords, DescribesEveryCommandForCompletion) {
  const Output o = Orvantis({"--describe-commands"});
  ASSERT_EQ(o.status, 0);
  for (const char* line : {
           "command\tschedule\t",
           "command\tpdf\t",
           "command\thelp\t",
           "option\tschedule\t--amount\tvalue\tAMOUNT\t\t\n",
           "option\tschedule\t--csv\tflag\n",
           "option\tschedule\t--payment-file\tvalue\tFILE\t\tfile\n",
           "part\tcompare\tamounts\t",
           "option\tcompare lengths\t--decrement-years\tvalue\tYEARS\t\t\n",
           "option\treport schedule\t--type\tvalue\tTYPE\t1 2 3\t\n",
           "option\tsolve\t--find\tvalue\tITEM\tamount rate length payment\t\n",
           "part\treport\trates\t",
           "word\tpdf\tIN\tFILE\tfile\n",
           "option\t\t--monochrome\tflag\n",
       })
    EXPECT_NE(o.out.find(line), std::string::npos) << line;
  EXPECT_NE(o.out.find("\thidden\n"), std::string::npos);  // report rates, the older name
  EXPECT_EQ(Orvantis({"--help"}).out.find("describe"), std::string::npos);
}

// The PDF library is loaded when the first PDF is written: when it cannot be, that is one
// line and status 1, and no file.
TEST(CommandWords, APdfLibraryThatCannotBeLoadedIsOneLine) {
  const orv::test::fs::path broken =
      orv::test::fs::temp_directory_path() / ("orv-no-pdf-" + std::to_string(::getpid()));
  orv::test::fs::create_directories(broken);
  std::ofstream(broken / ORV_HPDF_SONAME).close();  // an empty file is no library
  const std::vector<std::string> env = {"LD_LIBRARY_PATH=" + broken.string()};
  const Output pdf = Orvantis({"pdf", "-", "out.pdf"}, env);
  const Output report =
      Orvantis(With(With({"report"}, ScheduleLoan), {"--type", "1", "--pdf", "r.pdf"}), env);
  orv::test::fs::remove_all(broken);
  for (const Output& o : {pdf, report}) {
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find(": the PDF library cannot be loaded: "), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_TRUE(o.filesLeft.empty());
  }
}

void CollectKeys(const nlohmann::json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      keys.insert(key);
      CollectKeys(member, keys);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) CollectKeys(element, keys);
  }
}

// Every key of every command's --json output is named, in bold, in the manual's OUTPUT
// section, so the installed documentation cannot fall behind the output.
TEST(CommandWords, TheManualNamesEveryJsonKey) {
  const std::string page = FileText(ORV_SOURCE_DIR "/man/orvantis.1");
  const std::size_t from = page.find(".SH OUTPUT"), to = page.find(".SH", from + 1);
  ASSERT_NE(from, std::string::npos);
  const std::string output = page.substr(from, to - from);
  const Words runs[] = {
      With(ScheduleLoan, {"--json"}),
      Solve({"--rate", "5", "--json"}),
      {"solve", "--find", "rate", "--amount", "1000", "--payment", "1", "--years", "1",
       "--per-year", "12", "--json"},
      {"solve", "--find", "length", "--amount", "1000", "--payment", "90", "--rate", "5",
       "--per-year", "12", "--json"},
      {"payoff", "--amount", "1000", "--rate", "5", "--per-year", "12", "--made", "3", "--payment",
       "100", "--json"},
      {"payoff", "--amount", "1000", "--rate", "5", "--per-year", "12", "--made", "30", "--payment",
       "1", "--json"},
      {"compare", "lengths", "--amount", "100000", "--rate", "6", "--years", "30", "--per-year",
       "12", "--rate-increment", ".25", "--decrement-years", "5", "--json"},
  };
  for (const Words& run : runs) {
    const Output o = Orvantis(run);
    ASSERT_EQ(o.err, "") << Shown(run);
    std::set<std::string> keys;
    CollectKeys(nlohmann::json::parse(o.out), keys);
    for (const std::string& key : keys) {
      const bool named = output.find(".B " + key + "\n") != std::string::npos ||
                         output.find(".BR " + key + " ") != std::string::npos ||
                         output.find(" " + key + " ") != std::string::npos ||
                         output.find(" " + key + "\n") != std::string::npos;
      EXPECT_TRUE(named) << key << " of " << Shown(run);
    }
  }
}

}  // namespace
