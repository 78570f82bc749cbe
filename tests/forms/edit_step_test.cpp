// The editor's key step without a screen: what each key asks to be drawn, in order.
#include "forms/edit_step.h"

#include <gtest/gtest.h>

#include "kit/console.h"

namespace orv::test {
namespace {

using E = EditEffect;

kit::KeyEvent Plain(char c) {
  return {.plain = true, .code = static_cast<std::uint8_t>(c)};
}
kit::KeyEvent Extended(std::uint8_t scan) {
  return {.plain = false, .code = scan};
}

TEST(EditStep, EachKeyGivesItsOutcomeAndScreenWorkInOrder) {
  EditState state{.text = "ab ", .kind = FieldKind::Text, .cursor = 2};
  EditStepResult r = StepEdit(state, Plain('x'));  // overwrite: echoed where the cursor is
  EXPECT_EQ(state.text, "ax ");
  EXPECT_EQ(r.effects, (std::vector<E>{{E::Echo, 2}}));
  EXPECT_EQ(r.outcome, Outcome::Stay);

  r = StepEdit(state, Extended(kit::Scan::Ins));
  EXPECT_TRUE(state.insert);
  EXPECT_EQ(r.effects, (std::vector<E>{{E::InsertCursor}}));

  // Inserting into the last position: redrawn, then the beep, overwrite mode, next field.
  r = StepEdit(state, Plain('y'));
  EXPECT_EQ(state.text, "axy");
  EXPECT_EQ(state.cursor, 3);
  EXPECT_FALSE(state.insert);
  EXPECT_EQ(r.effects, (std::vector<E>{{E::Redraw, 3}, {E::Beep}, {E::NormalCursor}}));
  EXPECT_EQ(r.outcome, Outcome::Next);

  r = StepEdit(state, Plain(kit::KeyBackspace));  // removes left of the cursor
  EXPECT_EQ(state.text, "ay ");
  EXPECT_EQ(r.effects, (std::vector<E>{{E::Redraw, 2}}));
}

TEST(EditStep, TheMarkAndThePagingKeysFollowTheStateNotTheForm) {
  EditState plain{.text = "   ", .kind = FieldKind::Real};
  EXPECT_EQ(StepEdit(plain, Plain('*')).effects, (std::vector<E>{{E::Beep}}));
  EXPECT_EQ(StepEdit(plain, Extended(kit::Scan::PgDn)).outcome, Outcome::Stay);

  EditState grid{
      .text = "   ", .kind = FieldKind::Real, .takesDoublePrincipal = true, .gridPaging = true};
  StepEdit(grid, Plain('d'));
  EXPECT_EQ(grid.text, "D  ");
  EXPECT_EQ(StepEdit(grid, Extended(kit::Scan::PgDn)).outcome, Outcome::GridPageDown);
}

}  // namespace
}  // namespace orv::test
