// The building blocks of the numbered field checks. A check runs on the field just
// left (FieldTable[CurrentField]): it converts the text, stores the value in its target,
// and accepts it (the field's validity flag becomes "Y", the value may be shown again
// in its standard format) or refuses it with a catalogue message, which keeps the
// cursor in the field. The forms layer installs the checks of the loan entries; a
// function installs the checks of the targets it owns before it runs its form.
#pragma once

#include <cstdint>

#include "forms/check_numbers.h"
#include "forms/field_table.h"
#include "loan/real48.h"

namespace orv {

using FieldCheck = void (*)();

// Makes `check` the check n of every field that names it.
void InstallCheck(Check n, FieldCheck check);

FieldDef& CheckedField();
// The field's text as a real or an integer, also kept in LastValue.
Real48 ParseFieldReal();
std::int32_t ParseFieldInteger();

// An empty field passed over backwards is not checked; it must be entered again before
// the form can be finished. True when that is the case.
bool PassedBackEmpty(bool zero);
// The same for the rate, rate-increment and output-choice fields, except that the field's
// flag is left as it was (and the earlier value stays in the target).
bool PassedBackKeepingFlag(bool zero);

// Shows the message and keeps the cursor in the field.
void Refuse(int message);
// Accepts (message 0: flag "Y", then showAgain when given) or refuses.
void Settle(int message, void (*showAgain)());
// Accepts and shows the value again, or refuses and marks the field as still to be
// entered (the payment checks, whose refusal also undoes an earlier acceptance).
void SettleOrMarkMissing(int message, void (*showAgain)());
// Moves back to the field before the current one after a refusal that concerns both.
void MoveBackOneField(char flagOfPrevious);

// The double-principal mark: the field's text begins with "*" or "D". Showing it makes
// the text "DBL PRINCIPAL" and the field accepted.
bool StartsDoublePrincipal();
void ShowDoublePrincipal();

// Stores the field's integer in a target unless the field was passed back empty.
template <typename Target>
bool StoreInteger(Target& target) {
  std::int32_t v = ParseFieldInteger();
  if (PassedBackEmpty(v == 0)) return false;
  target = static_cast<Target>(v);
  return true;
}

}  // namespace orv
