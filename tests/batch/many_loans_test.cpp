// The commands over a stream of loans (--input): every row's result equals the one-loan
// command's for that loan, in the order of the rows and on any number of threads; bad
// rows are error records in the same stream (exit 1), an unusable input is one line and
// exit 2 before any output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_run.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A file of its own for each input, removed when the test ends.
class InputFile {
 public:
  // Process id and counter together make the name unique, so neither several inputs in one test
  // nor test processes running side by side write to the same file.
  explicit InputFile(const std::string& bytes)
      : path_(fs::temp_directory_path() /
              ("orv-many-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a command opens it. Binary mode keeps bytes such as \xff and the line ends as
    // given.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~InputFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  // Shared by all instances and raised before use, so the first name ends in 1. It has no lock:
  // inputs are made on the test's own thread.
  static inline int count_ = 0;
  fs::path path_;
};

// getline drops the line end, and a final newline adds no empty line, so the size of the result is
// the number of records. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Loans with every note and every frequency, as the schedule's options.
struct Loan {
  // All text, in the order the tables below fill it. An empty months, payment or extra means that
  // the option is left out; the other fields are passed as they stand.
  std::string amount, rate, years, months, perYear, first, payment, extra;
};
// The order here is the row order: Loans[i] is row i + 1. The tests take the count from the array,
// so a loan can be added freely as long as the one-loan command accepts it with status 0.
const Loan Loans[] = {
    {"100000", "10", "30", "", "12", "01/01/89", "", ""},         // note 0, monthly
    {"100000", "10", "30", "", "12", "01/01/89", "1000", ""},     // 1 finished early
    {"100000", "10", "30", "", "12", "01/01/89", "500", ""},      // 2 payment too low
    {"100000", "10", "30", "", "12", "01/01/89", "", "1000"},     // 3 last additional adjusted
    {"100000", "10", "30", "", "12", "01/01/89", "", "100"},      // 4 last payment adjusted
    {"100000", "10", "30", "", "12", "01/01/89", "", "D"},        // double principal
    {"250,000.00", "6.5", "15", "6", "1", "2024-02-29", "", ""},  // yearly, from a leap day
    {"5000", "12.25", "2", "", "2", "12/31/99", "", ""},
    {"75000", "7.125", "10", "3", "3", "06/30/50", "", ""},
    {"75000", "7.125", "10", "", "4", "01/31/49", "", "250"},
    {"30000", "3", "5", "11", "6", "2000-03-15", "", ""},
    {"99999999.99", "99.999", "50", "", "24", "02/28/88", "", ""},
    {"100000", "10", "1", "6", "26", "07/04/76", "", ""},
    {"100000", "10", "50", "", "52", "12/31/99", "", ""},
    {"0.01", "0.001", "0", "1", "52", "01/01/01", "", ""},
};

std::string LoansCsv() {
  std::string csv = "amount,rate,years,months,per_year,first,payment,extra\n";
  // The amount is quoted because "250,000.00" holds the separator itself. The other fields go in
  // bare, so a loan added to the table must not have a comma or a quote in them.
  for (const Loan& l : Loans)
    csv += "\"" + l.amount + "\"," + l.rate + "," + l.years + "," + l.months + "," + l.perYear +
           "," + l.first + "," + l.payment + "," + l.extra + "\n";
  return csv;
}

std::vector<std::string> OneLoanArgs(const Loan& l) {
  std::vector<std::string> args = {"schedule", "--amount", l.amount, "--rate",
                                   l.rate,     "--years",  l.years,  "--per-year",
                                   l.perYear,  "--first",  l.first,  "--json"};
  // An empty field in a row has to mean the same as an option that is not given, so empty values
  // add nothing here. Spelling out the first std::pair lets the compiler deduce the type of the
  // whole braced list.
  for (const auto& [option, value] :
       {std::pair{"--months", l.months}, {"--payment", l.payment}, {"--extra", l.extra}})
    if (!value.empty()) args.insert(args.end(), {option, value});
  return args;
}

// The reference result for a row. A failed status is reported with EXPECT, since ASSERT can only
// be used in a function returning void; output that is not JSON then makes parse throw, which also
// fails the test.
nlohmann::json OneLoan(const Loan& l) {
  const BatchOutcome r = Orvantis(OneLoanArgs(l));
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(ManyLoans, EveryRowEqualsTheOneLoanCommandOnAnyNumberOfThreads) {
  const InputFile input(LoansCsv());
  // One thread, a few, and more threads than the 15 loans, so that some have no row to work on.
  for (const char* jobs : {"1", "3", "16"}) {
    // One loan's --json includes its payment rows, while a stream has them only with --rows;
    // without it the whole-object comparison below would fail.
    const BatchOutcome json =
        Orvantis({"schedule", "--input", input.path(), "--json", "--rows", "--jobs", jobs});
    const BatchOutcome csv =
        Orvantis({"schedule", "--input", input.path(), "--csv", "--jobs", jobs});
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> jsonLines = Lines(json.out), csvLines = Lines(csv.out);
    // These two stop the test on a wrong count, because the loop indexes both outputs by the
    // number of loans.
    ASSERT_EQ(jsonLines.size(), std::size(Loans));
    ASSERT_EQ(csvLines.size(), std::size(Loans));
    for (std::size_t i = 0; i < std::size(Loans); ++i) {
      nlohmann::json one = OneLoan(Loans[i]);
      nlohmann::json many = nlohmann::json::parse(jsonLines[i]);
      EXPECT_EQ(many["row"], i + 1);
      // Only the stream numbers its records, so the number is checked first and then removed to
      // make the two objects comparable.
      many.erase("row");
      EXPECT_EQ(many, one) << "row " << i + 1 << ", " << jobs << " jobs";
      // Money and dates are JSON strings and are taken with get, as dump would keep their quotes;
      // payments and note are numbers and are dumped. The four closing commas leave the last four
      // of 11 fields empty, the final two being the error's column and message.
      const std::string summary = std::to_string(i + 1) + "," + one["payment"].get<std::string>() +
                                  "," + one["total_interest"].get<std::string>() + "," +
                                  one["payments"].dump() + "," + one["note"].dump() + "," +
                                  one["first"].get<std::string>() + "," +
                                  one["last"].get<std::string>() + ",,,,";
      EXPECT_EQ(csvLines[i], summary) << jobs << " jobs";
    }
  }
}

TEST(ManyLoans, BadRowsAreErrorRecordsInTheirPlaceAndTheRunGoesOn) {
  // The blank line is not counted, so the good loan after it is row 7, not 8. The unclosed quote
  // ends with its own line and does not swallow the next row. The literal is split after \xff
  // because a hex escape takes in every hex digit that follows, and "12" would become part of it.
  const InputFile csv(
      "amount,rate,years,per_year,first\n"
      "100000,abc,30,12,01/01/89\n"
      ",10,30,12,01/01/89\n"
      "1,2,3,4,5,6\n"
      "\"100000,10,30,12,01/01/89\n"
      "100000,10,30,\xff"
      "12,01/01/89\n"
      "100000,10,30,12,02/30/89\n"
      "\n"
      "5000,12.25,2,2,12/31/99\n");
  const BatchOutcome r = Orvantis({"schedule", "--input", csv.path(), "--csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  // Row 3 has no single column to blame, so that field is empty, and its message is quoted for its
  // comma. In row 7, two years at two payments a year are 4 payments: 4 x 1447.09 = 5788.36, less
  // 5000 is 788.36 interest.
  EXPECT_EQ(r.out,
            "1,,,,,,,,,rate,Invalid entry ..... Try again!\n"
            "2,,,,,,,,,amount,--amount is required\n"
            "3,,,,,,,,,,\"6 fields, the header names 5\"\n"
            "4,,,,,,,,,amount,a quoted field is not closed\n"
            "5,,,,,,,,,per_year,not UTF-8\n"
            "6,,,,,,,,,first,Day not valid for the month entered.\n"
            "7,1447.09,788.36,4,0,1999-12-31,2001-06-30,,,,\n");

  // Echoed text has its control bytes escaped, as every error line has.
  const InputFile jsonl(
      "{\"am\\u001bount\":1}\n"
      "{\"amount\":\n"
      "[]\n"
      "{\"amount\":1,\"rate\":1,\"years\":1,\"per_year\":12,\"first\":\"01/01/"
      "89\",\"extra\":\"*\"}\n");
  // Neither the file name, which has no extension, nor an option says that this input is JSON
  // lines, and --json is also used with CSV input above; the content has to show it.
  const BatchOutcome j = Orvantis({"schedule", "--input", jsonl.path(), "--json"});
  EXPECT_EQ(j.status, 1);
  // The ESC byte becomes the four characters \x1b, whose backslash JSON then doubles. Row 4 shows
  // that plain JSON numbers are accepted too. Its 7 payments are what doubled principal gives:
  // interest rounds to 0.00, so 0.16 goes off 1.00 each month, six payments leave 0.04 and the
  // seventh clears it.
  EXPECT_EQ(j.out,
            "{\"row\":1,\"error_column\":\"am\\\\x1bount\",\"error\":\"unknown column\"}\n"
            "{\"row\":2,\"error_column\":\"\",\"error\":\"not a JSON object\"}\n"
            "{\"row\":3,\"error_column\":\"\",\"error\":\"not a JSON object\"}\n"
            "{\"row\":4,\"payment\":\"0.08\",\"total_interest\":\"0.00\",\"payments\":7,"
            "\"note\":4,\"note_text\":\"LAST PAYMENT\",\"first\":\"1989-01-01\",\"last\":"
            "\"1989-07-01\",\"first_weekday\":\"Sun\",\"last_weekday\":\"Sat\"}\n");
}

TEST(ManyLoans, AnInputThatCannotBeUsedIsOneLineBeforeAnyOutput) {
  // One file without a header, one with a column no command knows, and one with a good header for
  // the cases where the options themselves are refused.
  const InputFile empty(""), unknown("amount,size\n1,2\n"), loans("amount\n1\n");
  const std::string p = loans.path();
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"schedule", "--input", "/nonexistent/loans.csv", "--csv"},
       "orvantis schedule: /nonexistent/loans.csv: cannot be read: No such file or directory\n"},
      {{"schedule", "--input", empty.path(), "--csv"},
       "orvantis schedule: " + empty.path() + ": no header row naming the columns\n"},
      {{"payoff", "--input", unknown.path(), "--json"},
       "orvantis payoff: " + unknown.path() +
           ": unknown column 'size' (the columns: amount, rate, per_year, made, payment, row)\n"},
      {{"schedule", "--input", p},
       "orvantis schedule: --input needs --csv or --json (text output "
       "is for one loan)\n"},
      {{"schedule", "--input", p, "--csv", "--json"},
       "orvantis schedule: --csv and --json cannot be used together\n"},
      {{"schedule", "--input", p, "--csv", "--rows"}, "orvantis schedule: --rows needs --json\n"},
      {{"schedule", "--input", p, "--csv", "--jobs", "0"},
       "orvantis schedule: --jobs must be a whole number from 1 to 1024\n"},
      {{"solve", "--input", p, "--csv", "--input-format", "xml"},
       "orvantis solve: --input-format must be csv or jsonl\n"},
      {{"schedule", "--input", p, "--csv", "--payment-file", "A.PMT"},
       "orvantis schedule: --input and --payment-file cannot be used together\n"},
      {{"schedule", "--jobs", "2", "--amount", "1"}, "orvantis schedule: --jobs needs --input\n"},
      {{"payoff", "--csv"}, "orvantis payoff: --csv needs --input\n"},
  };
  for (const auto& [args, err] : cases) ExpectRefused(args, err);
}

TEST(ManyLoans, TheCommandLineGivesEveryRowItsDefaults) {
  // A field wins over the command line and an empty field falls back to it: row 1 takes the rate
  // 10 from --rate, row 2 keeps its 8, and both keep their own years instead of --years 5.
  const InputFile input("amount,years,rate\n100000,30,\n100000,15,8\n");
  const BatchOutcome r = Orvantis({"schedule", "--input", input.path(), "--json", "--rate", "10",
                                   "--per-year", "12", "--first", "01/01/89", "--years", "5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  const Loan expected[] = {{"100000", "10", "30", "", "12", "01/01/89", "", ""},
                           {"100000", "8", "15", "", "12", "01/01/89", "", ""}};
  for (std::size_t i = 0; i < 2; ++i) {
    nlohmann::json one = OneLoan(expected[i]);
    // The stream was run without --rows, so here the one-loan result has to lose its payment rows
    // before the comparison.
    one.erase("rows");
    nlohmann::json many = nlohmann::json::parse(lines[i]);
    many.erase("row");
    EXPECT_EQ(many, one) << "row " << i + 1;
  }
}

// Solve and payoff rows of every item and outcome against their one-loan --json.
TEST(ManyLoans, SolveAndPayoffRowsEqualTheOneLoanCommand) {
  // Option and value alternate, so each list serves both as arguments and as the source of a JSON
  // row. Some have no ordinary answer: twelve payments of 100 cannot repay 100000, and at 12 % a
  // monthly payment of 1000 only covers the interest of 1 %, so no length would do.
  const std::vector<std::vector<std::string>> solves = {
      {"--find", "payment", "--amount", "100000", "--rate", "10", "--years", "1"},
      {"--find", "rate", "--amount", "100000", "--years", "1", "--payment", "8791.59"},
      {"--find", "rate", "--amount", "100000", "--years", "1", "--payment", "100"},
      {"--find", "rate", "--amount", "100000", "--years", "1", "--payment", "100000"},
      {"--find", "length", "--amount", "100000", "--rate", "12", "--payment", "1000"},
      {"--find", "length", "--amount", "100000", "--rate", "12", "--payment", "1500"},
      {"--find", "amount", "--rate", "10", "--years", "30", "--months", "6", "--payment", "877.57"},
  };
  const std::vector<std::vector<std::string>> payoffs = {
      {"--amount", "100000", "--rate", "12", "--made", "12", "--payment", "1000"},
      {"--amount", "100000", "--rate", "12", "--made", "120", "--payment", "100000"},
      {"--amount", "100000", "--rate", "99.999", "--made", "2600", "--payment", "0"},
  };
  for (const auto& [command, loans] : {std::pair{"solve", solves}, {"payoff", payoffs}}) {
    // Each loan as one JSON line with the same names; --per-year from the command line.
    std::string jsonl;
    for (const auto& loan : loans) {
      nlohmann::ordered_json row;
      // Steps over pairs, so a list needs an even number of entries. Dropping the leading "--"
      // gives the column name only for one-word options; --per-year would not match per_year,
      // which is one reason it stays on the command line.
      for (std::size_t i = 0; i < loan.size(); i += 2) row[loan[i].substr(2)] = loan[i + 1];
      jsonl += row.dump() + "\n";
    }
    const InputFile input(jsonl);
    const BatchOutcome r =
        Orvantis({command, "--input", input.path(), "--json", "--per-year", "12", "--jobs", "4"});
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), loans.size()) << command;
    for (std::size_t i = 0; i < loans.size(); ++i) {
      std::vector<std::string> args = {command, "--per-year", "12", "--json"};
      args.insert(args.end(), loans[i].begin(), loans[i].end());
      // The status is not looked at, but parse throws on empty output, so even a loan without an
      // ordinary answer must print its JSON object.
      const nlohmann::json one = nlohmann::json::parse(Orvantis(args).out);
      nlohmann::json many = nlohmann::json::parse(lines[i]);
      many.erase("row");
      EXPECT_EQ(many, one) << command << " row " << i + 1;
    }
  }
}

// What-if rows (several one-offs or rate changes in one field, separated by ";") against
// the one-loan command given each as an option of its own.
TEST(ManyLoans, WhatIfRowsEqualTheOneLoanCommand) {
  const std::vector<std::string> loan = {"--amount", "100000", "--rate",  "10",
                                         "--years",  "30",     "--first", "01/01/89"};
  struct WhatIf {
    std::vector<std::pair<std::string, std::string>> row;  // column, field
    std::vector<std::string> options;                      // the same for one loan
  };
  // The first case mixes a payment number and a date, with a space after the semicolon. Payment 1
  // falls on 1989-01-01, so 12 is 1989-12-01 and the date 1990-12-01 is payment 24. Columns are
  // spelled with underscores, options with hyphens.
  const WhatIf whatIfs[] = {
      {{{"extra_at", "12=5000; 1990-12-01=5000"}},
       {"--extra-at", "12=5000", "--extra-at", "1990-12-01=5000"}},
      {{{"rate_change", "13=8;25=12"}, {"extra", "100"}},
       {"--rate-change", "13=8", "--rate-change", "25=12", "--extra", "100"}},
      {{{"interest_only", "24"}, {"payment", "900"}},
       {"--interest-only", "24", "--payment", "900"}},
      {{{"balloon", "60"}}, {"--balloon", "60"}},
      {{{"interest_only", "12"}, {"balloon", "120"}},
       {"--interest-only", "12", "--balloon", "120"}},
  };
  std::string jsonl;
  for (const WhatIf& w : whatIfs) {
    nlohmann::ordered_json row;
    for (const auto& [column, field] : w.row) row[column] = field;
    jsonl += row.dump() + "\n";
  }
  // Last, a what-if the loan refuses: an error record under its column.
  const InputFile input(jsonl + "{\"extra_at\":\"400=1\"}\n");
  std::vector<std::string> args = {"schedule", "--input",    input.path(), "--json",
                                   "--rows",   "--per-year", "12"};
  // The common terms go on the command line as defaults for all rows, so each row holds nothing
  // but its what-if.
  args.insert(args.end(), loan.begin(), loan.end());
  const BatchOutcome r = Orvantis(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(whatIfs) + 1);
  // Five what-ifs come before it, hence row 6; 30 years of 12 payments give the limit of 360.
  EXPECT_EQ(lines.back(),
            "{\"row\":6,\"error_column\":\"extra_at\",\"error\":\"payment 400 is not within 1 "
            "to 360\"}");
  // Bounded by the what-ifs, not by the lines, which leaves out the error record at the end.
  for (std::size_t i = 0; i < std::size(whatIfs); ++i) {
    std::vector<std::string> one = {"schedule", "--per-year", "12", "--json"};
    one.insert(one.end(), loan.begin(), loan.end());
    one.insert(one.end(), whatIfs[i].options.begin(), whatIfs[i].options.end());
    const BatchOutcome single = Orvantis(one);
    ASSERT_EQ(single.status, 0) << single.err;
    nlohmann::json many = nlohmann::json::parse(lines[i]);
    many.erase("row");
    EXPECT_EQ(many, nlohmann::json::parse(single.out)) << "row " << i + 1;
  }
}

// An output whose text can be waited for while the command still runs.
class WatchedOutput : public std::stringbuf {
 public:
  // The condition is tested under the lock before any waiting, so text flushed before the call is
  // found at once. False means that 20 seconds passed without it.
  bool WaitFor(const std::string& text) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20),
                             [&] { return seen_.find(text) != std::string::npos; });
  }

 protected:
  // Called when the stream is flushed, on the thread that flushes. Text written but not flushed
  // stays invisible to WaitFor, so a command that forgot to flush would fail the test.
  int sync() override {
    std::lock_guard lock(mutex_);
    seen_ = str();
    changed_.notify_all();
    return 0;
  }

 private:
  // Guards seen_ alone. The stream's own buffer is touched only by the writing side, which is why
  // WaitFor searches the copy and not str().
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string seen_;
};

// The rows come through a pipe that stays open: each result is out before the next row is
// written, on one thread and on several.
TEST(ManyLoans, ResultsComeOutWhileTheInputIsStillOpen) {
  for (const char* jobs : {"1", "4"}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    WatchedOutput watched;
    std::ostream out(&watched);
    std::ostringstream err;
    // The command opens the pipe's read end by its /dev/fd path, so fds[0] has to stay open while
    // it runs. The thread uses watched, out, err and jobs by reference and is joined before they
    // go out of scope.
    std::thread run([&] {
      RunBatchCommand({"schedule", "--input", "/dev/fd/" + std::to_string(fds[0]), "--csv",
                       "--per-year", "12", "--years", "30", "--first", "01/01/89", "--jobs", jobs},
                      out, err);
    });
    const auto send = [&](const std::string& text) {
      EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    send("amount,rate\n100000,10\n");
    // EXPECT, not ASSERT: returning early would destroy a thread that is still joinable, and that
    // ends the whole process.
    EXPECT_TRUE(watched.WaitFor("1,877.57,")) << jobs << " jobs";
    send("200000,10\n");
    // Twice the amount on the same terms gives twice the payment: 2 x 877.57 = 1755.14.
    EXPECT_TRUE(watched.WaitFor("2,1755.14,")) << jobs << " jobs";
    ::close(fds[1]);
    // The write end has to be closed first. Until then the command never sees the end of its
    // input, and this join would not return.
    run.join();
    ::close(fds[0]);
    // Read only after the join, since the command's thread may write to err until it ends.
    EXPECT_EQ(err.str(), "");
  }
}

}  // namespace
}  // namespace orv
