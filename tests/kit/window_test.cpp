// Windows over the cell buffer: save-beneath, keep-contents, bring-to-top.
#include "kit/window.h"

#include <gtest/gtest.h>

#include "kit/screen.h"

namespace orv::kit {
namespace {

// Text and attributes are joined row by row, so a changed colour fails a comparison just as a
// changed character does. The cursor is not included and needs its own checks.
std::vector<std::string> Snapshot() {
  std::vector<std::string> rows;
  for (int r = 1; r <= ScreenRows; ++r) rows.push_back(RowText(r) + RowAttrs(r));
  return rows;
}

// The window stack is shared between tests and refers to the windows by address, so SetUp empties
// it before showing this fixture's own main window.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScreen();
    ResetWindowStack();
    ShowWindow(main);
    WriteAt(5, 5, "main text", 0x1F);
  }
  // Bounds run left column, top row, right column, bottom row, while At and WriteAt take the row
  // first. The last argument says whether contents are kept after removal.
  Window main = MakeWindow({1, 1, 80, 25}, 0x1F, true);
  Window keep = MakeWindow({19, 9, 60, 16}, 0x71, true);
  Window shadow = MakeWindow({17, 10, 59, 17}, 0x80, false);
  Window plain = MakeWindow({2, 22, 79, 24}, 0x4F, false);
};

TEST_F(WindowTest, ShowingDrawsFrameAndInteriorRemovingRestoresExactly) {
  auto before = Snapshot();
  Screen().cursorRow = 7;
  Screen().cursorCol = 9;
  ShowWindow(shadow);
  ShowWindow(keep);
  EXPECT_EQ(Screen().At(9, 19).ch, U'╒');
  EXPECT_EQ(Screen().At(16, 60).ch, U'╛');
  EXPECT_EQ(Screen().At(12, 19).ch, U'│');
  EXPECT_EQ(Screen().At(12, 30).attr, 0x71);
  // The interior starts one cell inside the frame: keep has its corner at row 9, column 19, so 1,
  // 1 lands on row 10, column 20.
  WriteAt(1, 1, "x", 0x71);
  EXPECT_EQ(Screen().At(10, 20).ch, U'x');  // interior coordinates
  SetCursorShape(CursorShape::Hidden);
  RemoveTopWindow();
  RemoveTopWindow();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Screen().cursorRow, 7);
  EXPECT_EQ(Screen().cursorShape, CursorShape::Underline);
  EXPECT_EQ(TopWindow(), &main);
}

TEST_F(WindowTest, KeepContentsWindowComesBackAsLeftOthersCleared) {
  ShowWindow(keep);
  WriteAt(2, 3, "kept", 0x71);
  ShowWindow(plain);
  WriteAt(1, 1, "gone", 0x4F);
  // Both windows go before either is shown again, so what reappears can only come from the
  // window's own saved contents.
  RemoveTopWindow();
  RemoveTopWindow();
  ShowWindow(keep);
  EXPECT_EQ(Screen().At(11, 22).ch, U'k');
  ShowWindow(plain);
  EXPECT_EQ(Screen().At(23, 3).ch, U' ');
}

TEST_F(WindowTest, BringToTopKeepsEveryLookAndRestoresTheScreenAfterwards) {
  auto before = Snapshot();
  ShowWindow(keep);
  WriteAt(3, 2, "tiny", 0x71);
  ShowWindow(plain);  // overlaps nothing of keep
  Window over = MakeWindow({22, 9, 59, 17}, 0x71, true);
  ShowWindow(over);  // covers keep
  WriteAt(1, 1, "year", 0x71);
  // The stack goes from main, keep, plain, over to main, plain, over, keep: the window is moved,
  // not pushed again, so the depth stays 4.
  BringToTop(keep);
  EXPECT_EQ(TopWindow(), &keep);
  EXPECT_EQ(WindowDepth(), 4u);
  EXPECT_EQ(Screen().At(12, 21).ch, U't');   // keep's own text is on top again
  EXPECT_EQ(Screen().At(23, 3).attr, 0x4F);  // the message window is still shown
  WriteAt(1, 1, "!", 0x71);                  // writes go to keep's interior
  EXPECT_EQ(Screen().At(10, 20).ch, U'!');
  RemoveTopWindow();                        // keep
  EXPECT_EQ(Screen().At(10, 23).ch, U'y');  // the year window shows through
  RemoveTopWindow();                        // over
  RemoveTopWindow();                        // plain
  // Removal in the new order must still uncover the original screen, although keep was first shown
  // beneath the other two.
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace orv::kit
