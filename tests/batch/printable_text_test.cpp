// Texts from the command line written into one-line errors: printable UTF-8 passes,
// control characters and bytes that are not UTF-8 are shown escaped; and the nearest
// command to a mistyped word.
#include <gtest/gtest.h>

#include "batch/batch.h"

namespace orv {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOn) {
  const struct {
    const char *text, *shown;
  } cases[] = {
      {"plain --rate 7.5%", "plain --rate 7.5%"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0"},
      {"\x1b]2;X\a", "\\x1b]2;X\\x07"},
      {"a\nb\tc\rd\x7f", "a\\nb\\tc\\x0dd\\x7f"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // a C1 control (CSI) encoded as UTF-8
      {"\x9b"
       "31m",
       "\\x9b31m"},                                                        // and as a lone byte
      {"\xc0\xaf \xed\xa0\x80 \xff", "\\xc0\\xaf \\xed\\xa0\\x80 \\xff"},  // overlong, surrogate
      {"\xe2\x82", "\\xe2\\x82"},                                          // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

TEST(NearestBatchCommand, CloseWordsOnly) {
  const struct {
    const char *word, *nearest;
  } cases[] = {
      {"schedul", "schedule"},
      {"shedule", "schedule"},
      {"slove", "solve"},
      {"payof", "payoff"},
      {"comp", "compare"},
      {"pd", "pdf"},
      {"help", ""},
      {"x", ""},
      {"/x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestBatchCommand(c.word), c.nearest) << c.word;
}

}  // namespace
}  // namespace orv
