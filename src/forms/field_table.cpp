/*
 * Holds the field table and the variables that the form loop and the field editor share.
 * CurrentField serves here as a write position: each definition fills the entry it points at and
 * moves it on. The same variable names the active field while a form runs, so a form has to be
 * defined before it is run.
 */
#include "forms/field_table.h"

#include "kit/screen.h"

namespace orv {

std::array<FieldDef, MaxFields + 1> FieldTable;
std::uint8_t CurrentField = 1;
std::uint8_t FieldCursor = 1;
std::uint8_t FirstField = 1, LastField = 1;
bool InsertMode = false;
std::uint8_t EntryFg = 15, EntryBg = 1;
bool FieldRejected = false;
Outcome FormOutcome = Outcome::Stay;
bool FormDone = false;

void DefineField(const FieldSpec& spec) {
  // Brace initialization rejects narrowing an int, so each number is cast explicitly.
  auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
  std::string text = std::string(spec.text).substr(0, MaxFieldLength);
  // Brings the text to exactly the field's length: "12" in a field of 5 gains three blanks, and a
  // text longer than the field is cut.
  text.resize(static_cast<std::size_t>(spec.length), ' ');
  FieldTable[CurrentField] = {.Row = byte(spec.row),
                              .Column = byte(spec.col),
                              .Validator = spec.validator,
                              .HelpTopic = byte(spec.helpTopic),
                              .UpField = byte(spec.upField),
                              .DownField = byte(spec.downField),
                              .Length = byte(spec.length),
                              .Decimals = byte(spec.decimals),
                              .StopFlag = spec.stopFlag,
                              .Kind = spec.kind,
                              .Text = std::move(text),
                              .TakesDoublePrincipal = spec.takesDoublePrincipal};
  ++CurrentField;
}

void DrawFieldTexts(int first, int last, std::uint8_t attr) {
  for (int n = first; n <= last; ++n)
    kit::WriteAt(FieldTable[n].Row, FieldTable[n].Column, FieldTable[n].Text, attr);
}

void DefineBlankFields(std::span<const FieldSpec> fields, int first) {
  // Three fields defined from 1 fill entries 1 to 3 and leave CurrentField at 4.
  CurrentField = static_cast<std::uint8_t>(first);
  for (const FieldSpec& f : fields) DefineField(f);
}

}  // namespace orv
