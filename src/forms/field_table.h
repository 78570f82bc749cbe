// The shared field table of the entry forms and the form state that the field editor
// and the form loop work on. Each flow overwrites the table when it builds its form.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "forms/check_numbers.h"
#include "forms/edit_step.h"

namespace orv {

struct FieldDef {
  std::uint8_t Row = 0;           // in the current window's interior
  std::uint8_t Column = 0;        // of the field's first character
  Check Validator = Check::None;  // check run when the field is left
  std::uint8_t HelpTopic = 0;     // 1 .. 21
  std::uint8_t UpField = 0;
  std::uint8_t DownField = 0;
  std::uint8_t Length = 0;    // 1 .. 40
  std::uint8_t Decimals = 0;  // digits after the point when an accepted value is shown
  char StopFlag = 'N';        // "N": the field takes part in navigation
  FieldKind Kind = FieldKind::Text;
  std::string Text;  // always exactly Length characters
  // The double-principal mark ("*" or "D") may be typed in the first position.
  bool TakesDoublePrincipal = false;
};

constexpr int MaxFields = 20;
constexpr int MaxFieldLength = 40;
extern std::array<FieldDef, MaxFields + 1> FieldTable;  // fields 1 .. 20

extern std::uint8_t CurrentField;
extern std::uint8_t FieldCursor;
extern std::uint8_t FirstField, LastField;
extern bool InsertMode;
extern std::uint8_t EntryFg, EntryBg;
extern bool FieldRejected;
extern Outcome FormOutcome;
extern bool FormDone;

// One field of a form, written with designated initializers next to the screen that
// uses it: {.row = 6, .col = 52, .validator = Check::LoanAmount, .helpTopic = 1, ...}.
struct FieldSpec {
  int row = 0, col = 0;           // of the first character, in the current window's interior
  Check validator = Check::None;  // the check run when the field is left
  int helpTopic = 0;
  int upField = 0, downField = 0;  // where Up and Down go
  int length = 1;                  // 1 .. 40
  int decimals = 0;                // shown again with this many decimals when accepted
  FieldKind kind = FieldKind::Text;
  char stopFlag = 'N';  // "N": the field takes part in navigation
  bool takesDoublePrincipal = false;
  const char* text = "";  // cut to 40 characters, padded with blanks to the length
};

// Defines FieldTable[CurrentField] from its FieldSpec and moves CurrentField on by one.
void DefineField(const FieldSpec& spec);
// Defines fields first, first + 1, ... from the table, in table order.
void DefineBlankFields(std::span<const FieldSpec> fields, int first = 1);

// Writes the current texts of fields first .. last at their places.
void DrawFieldTexts(int first, int last, std::uint8_t attr);

}  // namespace orv
