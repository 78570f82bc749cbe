// The field editor key by key: one visit of one field from a given state.
#include "forms/field_editor.h"

#include <optional>

#include "loan/loan_state.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// An empty optional equals no Outcome, so a visit still waiting for keys cannot be mistaken for
// one that ended.
constexpr std::optional<Outcome> NotEnded;

// One row gives the editor's state before the keys and what must be left after them. Cursor
// positions count from 1, and a field filled to its end leaves the cursor one past its length:
// five digits in a field of five give 6.
struct EditCase {
  const char* name;
  char menu;  // MenuLetter
  bool mark;  // the field takes the double-principal mark
  FieldKind kind;
  int length;
  const char* text;  // initial text (padded to the length)
  int cursor;        // initial FieldCursor
  bool insert;       // initial InsertMode
  const char* keys;
  // Padded with blanks to the field's length before the comparison, so "1" and "1     " mean the
  // same in a field of six.
  const char* expectText;
  int expectCursor;
  std::optional<Outcome> expectOutcome;  // NotEnded: the keys ran out first
  int expectBeeps;
  bool expectInsert;
};

// Overwriting and inserting differ at the last position. Typing 12345 into five places ends with
// Next and the cursor at 6, without a beep. Inserting c into "ab" at position 3 of 3 gives "abc"
// and Next too, but the cursor stays at 3, there is one beep and insert mode goes off. Inserting
// into a field with no blank at its end only beeps and changes nothing.
const EditCase Cases[] = {
    {"digits fill and move on", 'T', false, FieldKind::Integer, 5, "", 1, false, "12345", "12345",
     6, Outcome::Next, 0, false},
    {"letter refused after digits", 'T', false, FieldKind::Real, 6, "", 1, false, "1a", "1     ", 2,
     NotEnded, 1, false},
    {"real accepts , . blank", 'T', false, FieldKind::Real, 6, "", 1, false, "1,2. ", "1,2.  ", 6,
     NotEnded, 0, false},
    {"star first in a field taking the mark", 'T', true, FieldKind::Real, 13, "", 1, false, "*",
     "*", 2, NotEnded, 0, false},
    {"D first in a field taking the mark", 'T', true, FieldKind::Real, 13, "", 1, false, "d", "D",
     2, NotEnded, 0, false},
    {"star later in a field taking the mark", 'T', true, FieldKind::Real, 13, "", 1, false, "1*",
     "1", 2, NotEnded, 1, false},
    {"star in another field", 'T', false, FieldKind::Real, 13, "", 1, false, "*", "", 1, NotEnded,
     1, false},
    {"star in the payment grid", 'A', false, FieldKind::Real, 13, "", 1, false, "*", "*", 2,
     NotEnded, 0, false},
    {"yes/no upper-cased", 'T', false, FieldKind::YesNo, 1, "", 1, false, "x", "", 1, NotEnded, 1,
     false},
    {"yes/no y", 'T', false, FieldKind::YesNo, 1, "", 1, false, "y", "Y", 2, Outcome::Next, 0,
     false},
    {"upper kind", 'T', false, FieldKind::Upper, 3, "", 1, false, "ab", "AB", 3, NotEnded, 0,
     false},
    {"plus moves on in text", 'T', false, FieldKind::Text, 8, "", 1, false, "a+", "a", 2,
     Outcome::Next, 0, false},
    {"backspace at first beeps", 'T', false, FieldKind::Text, 4, "abcd", 1, false, "{BS}", "abcd",
     1, NotEnded, 1, false},
    {"backspace removes left", 'T', false, FieldKind::Text, 4, "abcd", 3, false, "{BS}", "acd", 2,
     NotEnded, 0, false},
    {"del at last position", 'T', false, FieldKind::Text, 4, "abcd", 4, false, "{Del}", "abc", 4,
     NotEnded, 0, false},
    {"F5 blanks to the end", 'T', false, FieldKind::Text, 40,
     "0123456789012345678901234567890123456789", 11, false, "{F5}", "0123456789", 11, NotEnded, 0,
     false},
    {"Ins on a full field", 'T', false, FieldKind::Text, 4, "abcd", 1, false, "{Ins}", "abcd", 1,
     NotEnded, 1, false},
    {"Ins toggles on and off", 'T', false, FieldKind::Text, 4, "ab", 1, false, "{Ins}{Ins}", "ab",
     1, NotEnded, 0, false},
    {"insert shifts right", 'T', false, FieldKind::Text, 4, "cd", 1, true, "ab", "abcd", 3,
     NotEnded, 0, true},
    {"insert into a full field", 'T', false, FieldKind::Text, 4, "abcd", 2, true, "x", "abcd", 2,
     NotEnded, 1, false},
    {"insert at the last position", 'T', false, FieldKind::Text, 3, "ab", 3, true, "c", "abc", 3,
     Outcome::Next, 1, false},
    {"left at first beeps", 'T', false, FieldKind::Text, 4, "", 1, false, "{Left}", "", 1, NotEnded,
     1, false},
    {"right at last beeps", 'T', false, FieldKind::Text, 4, "", 4, false, "{Right}", "", 4,
     NotEnded, 1, false},
    {"home and end", 'T', false, FieldKind::Text, 6, "", 3, false, "{End}", "", 6, NotEnded, 0,
     false},
    {"home", 'T', false, FieldKind::Text, 6, "", 3, false, "{Home}", "", 1, NotEnded, 0, false},
    {"paging keys do nothing here", 'T', false, FieldKind::Text, 6, "", 1, false,
     "{PgUp}{PgDn}{CtrlPgUp}", "", 1, NotEnded, 0, false},
    {"F1", 'T', false, FieldKind::Text, 6, "", 1, false, "{F1}", "", 1, Outcome::Help, 0, false},
    {"F10", 'T', false, FieldKind::Text, 6, "", 1, false, "{F10}", "", 1, Outcome::AllEntered, 0,
     false},
    {"shift-tab", 'T', false, FieldKind::Text, 6, "", 1, false, "{ShiftTab}", "", 1,
     Outcome::Previous, 0, false},
    {"up", 'T', false, FieldKind::Text, 6, "", 1, false, "{Up}", "", 1, Outcome::Up, 0, false},
    {"down", 'T', false, FieldKind::Text, 6, "", 1, false, "{Down}", "", 1, Outcome::Down, 0,
     false},
    {"esc", 'T', false, FieldKind::Text, 6, "ab", 2, false, "c{Esc}", "ac", 3, Outcome::Escape, 0,
     false},
    {"enter", 'T', false, FieldKind::Text, 6, "", 1, false, "{Enter}", "", 1, Outcome::Next, 0,
     false},
    {"tab", 'T', false, FieldKind::Text, 6, "", 1, false, "{Tab}", "", 1, Outcome::Next, 0, false},
    {"control characters ignored", 'T', false, FieldKind::Text, 6, "", 1, false, "\x01~", "", 1,
     NotEnded, 0, false},
};

// Failing cases and ctest's list show the case by its words.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

// A field of the given length and kind at row 10, column 20.
FieldSpec FieldAt10By20(int length, FieldKind kind = FieldKind::Text) {
  // The fields above and below are field 1 itself, the only one these tests define. The text and
  // the double-principal mark are left for the caller to set.
  return {.row = 10,
          .col = 20,
          .helpTopic = 1,
          .upField = 1,
          .downField = 1,
          .length = length,
          .kind = kind};
}

// One visit of the current field: its outcome, or none when the keys ran out first.
std::optional<Outcome> Visit() {
  try {
    // EditField returns only when a key ends the visit, and leaves the reason in FormOutcome. If
    // the keys run out first, the exception leaves the loop and FormOutcome says nothing about
    // this visit, so it is not read.
    EditField();
    return FormOutcome;
  } catch (const kit::ScriptExhausted&) {
    return NotEnded;
  }
}

// FormFixture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FieldEditorTest : public FormFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditorTest, OneVisit) {
  const EditCase& c = GetParam();
  // The editor takes its starting state from globals, so the menu letter, field, cursor and insert
  // mode must all be set before the visit.
  MenuLetter = c.menu;
  FieldSpec field = FieldAt10By20(c.length, c.kind);
  field.takesDoublePrincipal = c.mark;
  field.text = c.text;
  DefineOneField(1, field);
  FieldCursor = static_cast<std::uint8_t>(c.cursor);
  InsertMode = c.insert;
  // The starting text is drawn here because the last check reads the whole field from the screen,
  // including the places the keys never touch.
  kit::WriteAt(10, 20, FieldTable[1].Text, 0x1F);
  // The keys are queued before the visit, which reads them until one ends it or none are left.
  Type(c.keys);
  const std::optional<Outcome> outcome = Visit();
  std::string expected = c.expectText;
  expected.resize(c.length, ' ');
  EXPECT_EQ(FieldTable[1].Text, expected);
  EXPECT_EQ(FieldCursor, c.expectCursor);
  EXPECT_EQ(outcome, c.expectOutcome);
  EXPECT_EQ(backend.Beeps(), c.expectBeeps);
  EXPECT_EQ(InsertMode, c.expectInsert);
  // What the field holds is what the screen shows.
  kit::Present();
  EXPECT_EQ(MainText(backend.LastFrame(), 10, 20, c.length), expected);
}

TEST_F(FormFixture, EchoedTextIsDrawnInTheEntryColoursAndTheCursorShapeFollowsInsert) {
  DefineOneField(1, FieldAt10By20(6));
  FieldCursor = 1;
  EntryFg = ColEntryFg;
  EntryBg = ColEntryBg;
  Type("ab{Ins}c");
  // No key in this script ends a visit, so it stops when the keys run out, with insert mode still
  // on. The result is not needed.
  Visit();
  const kit::Frame& f = backend.LastFrame();
  EXPECT_EQ(MainText(f, 10, 20, 6), "abc   ");
  // The low half of the attribute is the foreground and the high half the background: 15 on 1
  // here, and 15 on 0 in the monochrome test.
  EXPECT_EQ(MainAttr(f, 10, 20), 0x1F);
  EXPECT_EQ(f.cursorShape, kit::CursorShape::Insert);
  // The field starts at column 20 and three characters were typed, which puts the cursor at column
  // 23; the frame's count is one higher than the form's.
  EXPECT_EQ(f.cursorCol, 1 + 20 + 3);
}

// On a monochrome screen typed text is bright white whatever the form's foreground, so
// the grid's black-on-black entry colours still show what is typed.
TEST_F(FormFixture, MonochromeTypingIsBrightWhite) {
  SetPalette(false);
  DefineOneField(1, FieldAt10By20(6));
  FieldCursor = 1;
  // This is the foreground that would hide the text on a black background, so the check below
  // fails if typing ever uses it on a monochrome screen.
  EntryFg = ColGridEntryFg;
  EntryBg = ColEntryBg;
  Type("a");
  Visit();
  EXPECT_EQ(MainAttr(backend.LastFrame(), 10, 20), 0x0F);
}

TEST_F(FormFixture, GridPagingKeysEndTheVisitOnlyInTheGridsPagingState) {
  // The menu letter and GridPaging are both set here. The table's row for paging keys, under menu
  // letter T, covers the other side: there the keys neither beep nor end the visit.
  MenuLetter = 'A';
  GridPaging = true;
  DefineOneField(1, FieldAt10By20(6, FieldKind::Real));
  const std::pair<const char*, Outcome> keys[] = {{"{PgUp}", Outcome::GridPageUp},
                                                  {"{PgDn}", Outcome::GridPageDown},
                                                  {"{CtrlPgUp}", Outcome::GridYearBack},
                                                  {"{CtrlPgDn}", Outcome::GridYearForward}};
  for (auto [key, outcome] : keys) {
    CurrentField = 1;
    Type(key);
    // Called directly and not through Visit, so a key that fails to end the visit throws and fails
    // the test. The four expected outcomes differ, so one left over from the previous key cannot
    // pass either.
    EditField();
    EXPECT_EQ(FormOutcome, outcome) << key;
  }
}

// The case's words run together, each capitalised: "plus moves on in text" is
// PlusMovesOnInText.
std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) {
  // GoogleTest wants names of letters, digits and underscores, with no two alike. Anything else is
  // dropped, so "real accepts , . blank" becomes RealAcceptsBlank, and two cases differing only in
  // punctuation would clash.
  std::string name;
  bool wordStart = true;
  for (const char* p = info.param.name; *p != 0; ++p) {
    // std::isalnum and std::toupper are undefined for negative values, which a plain char can
    // hold.
    const auto ch = static_cast<unsigned char>(*p);
    if (!std::isalnum(ch)) {
      wordStart = true;
      continue;
    }
    // Only the first character of a word is changed and a digit stays as it is, so "F5 blanks to
    // the end" becomes F5BlanksToTheEnd.
    name += static_cast<char>(wordStart ? std::toupper(ch) : ch);
    wordStart = false;
  }
  return name;
}

// Each row becomes a test of its own, listed for example as
// Keys/FieldEditorTest.OneVisit/HomeAndEnd, so a single case can be run by its name.
INSTANTIATE_TEST_SUITE_P(Keys, FieldEditorTest, ::testing::ValuesIn(Cases), CaseName);

}  // namespace
}  // namespace orv::test
