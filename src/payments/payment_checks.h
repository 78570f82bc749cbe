// The field checks whose targets belong to the additional payment schedule: the
// payment file name (check 14) and a row of the payment editor (check 16).
#pragma once

#include <array>
#include <cstdint>

namespace orv {

constexpr int FileNameCheck = 14;
constexpr int GridRowCheck = 16;

// The payment number shown in each row field of the editor.
extern std::array<std::int32_t, 21> GridFieldPayment;

// Installs checks 14 and 16; the flows call it before their forms run.
void InstallPaymentChecks();

}  // namespace orv
