// The field checks whose targets belong to the additional payment schedule: the
// payment file name (Check::PaymentFileName) and a row of the payment editor
// (Check::GridPayment).
#pragma once

#include <array>
#include <cstdint>

namespace orv {

// The payment number shown in each row field of the editor.
extern std::array<std::int32_t, 21> GridFieldPayment;

// Installs both checks; the flows call it before their forms run.
void InstallPaymentChecks();

}  // namespace orv
