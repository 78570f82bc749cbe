// The shared field table of the entry forms and the form state that the field editor
// and the form loop work on. Each flow overwrites the table when it builds its form.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace orv {

struct FieldDef {
  std::uint8_t Row = 0;        // in the current window's interior
  std::uint8_t Column = 0;     // of the field's first character
  std::uint8_t Validator = 0;  // check run when the field is left, 0 = none
  std::uint8_t HelpTopic = 0;  // 1 .. 21
  std::uint8_t UpField = 0;
  std::uint8_t DownField = 0;
  std::uint8_t Length = 0;    // 1 .. 40
  std::uint8_t Decimals = 0;  // digits after the point when an accepted value is shown
  char StopFlag = 'N';        // "N": the field takes part in navigation
  char Kind = 'T';            // I, R, T, Y or U
  std::string Text;           // always exactly Length characters
};

constexpr int MaxFields = 20;
constexpr int MaxFieldLength = 40;
extern std::array<FieldDef, MaxFields + 1> FieldTable;  // fields 1 .. 20

// Outcome codes the editor leaves for the form loop.
namespace Outcome {
constexpr std::uint8_t Stay = 0, Escape = 1, AllEntered = 2, Previous = 3, Next = 4, Up = 5,
                       Down = 6, Help = 7, GridPageUp = 20, GridPageDown = 21, GridYearBack = 22,
                       GridYearForward = 23;
}  // namespace Outcome

extern std::uint8_t CurrentField;
extern std::uint8_t FieldCursor;
extern std::uint8_t FirstField, LastField;
extern bool InsertMode;
extern std::uint8_t EntryFg, EntryBg;
extern bool FieldRejected;
extern std::uint8_t FormOutcome;
extern bool FormDone;

// Defines FieldTable[CurrentField] and moves CurrentField on by one.
void DefineField(int row, int column, int validator, int helpTopic, int upField, int downField,
                 int length, int decimals, char stopFlag, char kind, std::string text);

// One field of a form as a table row: a form's fields are numbered from 1 in table order.
struct FieldSpec {
  int row, col, validator, helpTopic, upField, downField, length, decimals;
  char kind;
};

// Defines fields 1, 2, ... from the table, each taking part in navigation and blank.
void DefineBlankFields(std::span<const FieldSpec> fields);

// Writes the current texts of fields first .. last at their places.
void DrawFieldTexts(int first, int last, std::uint8_t attr);

}  // namespace orv
