// The commands over a stream of loans (--input): every row's result equals the one-loan
// command's for that loan, in the order of the rows and on any number of threads; bad
// rows are error records in the same stream (exit 1), an unusable input is one line and
// exit 2 before any output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A file of its own for each input, removed when the test ends.
class InputFile {
 public:
  explicit InputFile(const std::string& bytes)
      : path_(fs::temp_directory_path() /
              ("orv-many-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~InputFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  static inline int count_ = 0;
  fs::path path_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Loans with every note and every frequency, as the schedule's options.
struct Loan {
  std::string amount, rate, years, months, perYear, first, payment, extra;
};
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
  for (const Loan& l : Loans)
    csv += "\"" + l.amount + "\"," + l.rate + "," + l.years + "," + l.months + "," + l.perYear +
           "," + l.first + "," + l.payment + "," + l.extra + "\n";
  return csv;
}

std::vector<std::string> OneLoanArgs(const Loan& l) {
  std::vector<std::string> args = {"schedule", "--amount", l.amount, "--rate",
                                   l.rate,     "--years",  l.years,  "--per-year",
                                   l.perYear,  "--first",  l.first,  "--json"};
  for (const auto& [option, value] :
       {std::pair{"--months", l.months}, {"--payment", l.payment}, {"--extra", l.extra}})
    if (!value.empty()) args.insert(args.end(), {option, value});
  return args;
}

nlohmann::json OneLoan(const Loan& l) {
  const BatchOutcome r = Orvantis(OneLoanArgs(l));
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(ManyLoans, EveryRowEqualsTheOneLoanCommandOnAnyNumberOfThreads) {
  const InputFile input(LoansCsv());
  for (const char* jobs : {"1", "3", "16"}) {
    const BatchOutcome json =
        Orvantis({"schedule", "--input", input.path(), "--json", "--rows", "--jobs", jobs});
    const BatchOutcome csv =
        Orvantis({"schedule", "--input", input.path(), "--csv", "--jobs", jobs});
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> jsonLines = Lines(json.out), csvLines = Lines(csv.out);
    ASSERT_EQ(jsonLines.size(), std::size(Loans));
    ASSERT_EQ(csvLines.size(), std::size(Loans));
    for (std::size_t i = 0; i < std::size(Loans); ++i) {
      nlohmann::json one = OneLoan(Loans[i]);
      nlohmann::json many = nlohmann::json::parse(jsonLines[i]);
      EXPECT_EQ(many["row"], i + 1);
      many.erase("row");
      EXPECT_EQ(many, one) << "row " << i + 1 << ", " << jobs << " jobs";
      const std::string summary = std::to_string(i + 1) + "," + one["payment"].get<std::string>() +
                                  "," + one["total_interest"].get<std::string>() + "," +
                                  one["payments"].dump() + "," + one["note"].dump() + "," +
                                  one["first"].get<std::string>() + "," +
                                  one["last"].get<std::string>() + ",,";
      EXPECT_EQ(csvLines[i], summary) << jobs << " jobs";
    }
  }
}

}  // namespace
}  // namespace orv
