// Any bytes as a --extras file: reading never fails other than with a refusal, the rows it
// accepts come back the same when written again with every field quoted, and the one-offs
// read from them name payments of the loan once each, in order, with amounts it allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/whatif_options.h"

namespace {

std::string Quoted(const std::string& field) {
  std::string text = "\"";
  for (char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

// 24 monthly payments of a loan of 5,000 from 1 March 2024.
orv::WhatIfLoan SmallLoan() {
  orv::WhatIfLoan loan{.amount = 5000};
  for (int k = 0; k < 24; ++k) loan.dates.push_back({2024 + (k + 2) / 12, 1 + (k + 2) % 12, 1});
  return loan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<ExtrasRow> rows;
  if (!ParseExtrasCsv(bytes, rows).empty()) return 0;
  std::string again = "payment,amount\n";
  for (const ExtrasRow& row : rows) again += Quoted(row.payment) + "," + Quoted(row.amount) + "\n";
  std::vector<ExtrasRow> reread;
  if (!ParseExtrasCsv(again, reread).empty() || reread.size() != rows.size()) std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (reread[i].payment != rows[i].payment || reread[i].amount != rows[i].amount) std::abort();

  static const WhatIfLoan loan = SmallLoan();
  std::string refusal;
  const auto plan = ReadWhatIf({.extras = "f.csv"}, loan, bytes, refusal);
  if (!plan) {
    if (refusal.empty()) std::abort();
    return 0;
  }
  int previous = 0;
  for (const OneOffPayment& p : plan->oneOffs) {
    if (p.k <= previous || p.k > 24) std::abort();
    if (!(p.amount == Real48(-1)) && (p.amount < 0 || p.amount > loan.amount)) std::abort();
    previous = p.k;
  }
  return 0;
}
