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
std::uint8_t FormOutcome = 0;
bool FormDone = false;

void DefineField(int row, int column, int validator, int helpTopic, int upField, int downField,
                 int length, int decimals, char stopFlag, char kind, std::string text) {
  auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
  text = text.substr(0, MaxFieldLength);
  text.resize(static_cast<std::size_t>(length), ' ');
  FieldTable[CurrentField] = {
      byte(row),       byte(column), byte(validator), byte(helpTopic), byte(upField),
      byte(downField), byte(length), byte(decimals),  stopFlag,        kind,
      std::move(text)};
  ++CurrentField;
}

void DrawFieldTexts(int first, int last, std::uint8_t attr) {
  for (int n = first; n <= last; ++n)
    kit::WriteAt(FieldTable[n].Row, FieldTable[n].Column, FieldTable[n].Text, attr);
}

void DefineBlankFields(std::span<const FieldSpec> fields) {
  CurrentField = 1;
  for (const FieldSpec& f : fields)
    DefineField(f.row, f.col, f.validator, f.helpTopic, f.upField, f.downField, f.length,
                f.decimals, 'N', f.kind, std::string(static_cast<std::size_t>(f.length), ' '));
}

}  // namespace orv
