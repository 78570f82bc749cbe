#include "payments/payment_checks.h"

#include <cctype>
#include <string>

#include "forms/field_checks.h"
#include "forms/form_loop.h"
#include "kit/screen.h"
#include "loan/entry_checks.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"
#include "payments/payment_file.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

std::array<std::int32_t, 21> GridFieldPayment{};

namespace {
bool NameCharacterAllowed(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Only letters, digits, "_" and "-" before the trailing blanks: the name must stay one
// plain file of the current directory with the one extension added.
void FileNameCheckRun() {
  const std::string& text = CheckedField().Text;
  PaymentFileName = text;
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) {
    Refuse(Msg::NoFileName);
    return;
  }
  for (std::size_t i = 0; i <= end; ++i)
    if (!NameCharacterAllowed(text[i])) {
      Refuse(Msg::InvalidEntry);
      return;
    }
}

// "*" or "D" first doubles the principal of this payment only; otherwise an amount from
// 0 to the loan amount.
void GridRowCheckRun() {
  FieldDef& field = CheckedField();
  Real48& target = ExtraPayments[GridFieldPayment[CurrentField]];
  if (StartsDoublePrincipal()) {
    target = Real48(-1);
    ShowDoublePrincipal();
    kit::WriteAt(field.Row, field.Column, field.Text, EntryAttribute(EntryFg, EntryBg));
    return;
  }
  target = ParseFieldReal();
  int message = CheckAdditionalPayment(LastValue.real, LoanTerms.LoanAmount);
  SettleOrMarkMissing(message, ShowAcceptedReal);
}
}  // namespace

void InstallPaymentChecks() {
  InstallCheck(Check::PaymentFileName, FileNameCheckRun);
  InstallCheck(Check::GridPayment, GridRowCheckRun);
}

}  // namespace orv
