/*
 * Holds the message texts in one constant table and hands them out by number, counted from 1. A
 * text's position is its number, so the table and the names in Msg must change together.
 */
#include "loan/messages.h"

#include <array>
#include <cassert>

namespace orv {

namespace {
// A text inserted in the middle shifts the number of each later one. One too many fails to
// compile, while one too few leaves an empty text at the end.
constexpr std::array<std::string_view, MessageCount> Catalogue = {
    "Invalid entry ..... Try again!",
    "Check printer!  Press Esc to exit, ANY other key to continue.",
    "Your report is being produced ..... Press Esc to stop!",
    "Printer ERROR!  Press Esc to exit, ANY other key to continue.",
    "Amount entered is not within allowable range.",
    "Interest rate is not within allowable range.",
    "Loans range from 1 to 50 years only!",
    "Loan increment amount not within allowable range.",
    "Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or 52.",
    "Months typically are from 1 to 12.",
    "Years are typically numbers and not negative.",
    "The P & I payment exceeds the loan amount.",
    "The additional payment exceeds the loan amount.",
    "ALL required fields are not valid....positioning at first!",
    "Please wait ..... Calculating amortization amounts.",
    "Total length of the loan is not within allowable range!",
    "Year entered exceeds maximum allowable year.",
    "Day not valid for the month entered.",
    "Invalid Report Type entered .... Try again!!",
    "Number of copies is from 1 to 9.",
    "February 29th is not valid for year entered.",
    "Rate increment amount not within allowable range.",
    "No filename was entered .... Try again!!!!",
    "Printer control characters are not larger than 255.",
    "Please wait ..... Loading file information.",
    "Please wait ..... Establishing payment dates.",
    "Valid entries are P or S.",
    "The number of payments is not within the allowable range",
};
}  // namespace

// Message 5 is Catalogue[4]. The 0 that the entry checks give for an accepted value is no message
// number, so callers handle it before asking for a text. The view refers to a string literal and
// stays valid for the whole run.
std::string_view MessageText(int n) {
  assert(n >= 1 && n <= MessageCount);
  return Catalogue[n - 1];
}

}  // namespace orv
