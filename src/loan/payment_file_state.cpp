/*
 * Binds the codec to the program's shared loan state: decoding works on a local PaymentFile and
 * then copies it out, while encoding and saving pass the shared values in.
 */
#include "loan/payment_file_state.h"

#include <algorithm>

#include "loan/loan_state.h"
#include "loan/schedule_state.h"

namespace orv {

std::int32_t ResumePayment = 1;
std::string KeptPaymentTitle(PaymentTitleLength, ' ');

int DecodePaymentFile(std::span<const std::uint8_t> bytes) {
  PaymentFile file;
  // Starts from the current terms, since the whole record is copied back afterwards.
  file.terms = LoanTerms;
  const int message = DecodePaymentFile(bytes, file);
  LoanTerms = file.terms;
  // On a refusal LoanTerms has already changed; the rest has not.
  if (message != 0) return message;
  FirstPayFullYear = file.FirstPayFullYear;
  ResumePayment = file.ResumePayment;
  KeptPaymentTitle = file.KeptPaymentTitle;
  // Payments beyond the file's records keep what they held.
  std::copy(file.ExtraPayments.begin() + 1, file.ExtraPayments.end(), ExtraPayments.begin() + 1);
  return 0;
}

std::vector<std::uint8_t> EncodeNewPaymentFile() {
  return EncodeNewPaymentFile(LoanTerms);
}

void StorePaymentChanges(std::vector<std::uint8_t>& bytes, int payment) {
  StorePaymentChanges(bytes, payment, LoanTerms.NumberOfPayments, ExtraPayments);
}

}  // namespace orv
