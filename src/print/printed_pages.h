// The pages a dot-matrix printer puts on paper for the byte stream the reports write:
// 10 characters an inch, 6 lines an inch, 66-line forms; double width (SO until DC4 or
// the end of the line), emphasized (ESC "E" / ESC "F") and condensed print (SI / DC2).
// Every other control byte and ESC sequence passes without a mark, and any input at all
// gives pages: the stream may hold a user's own printer codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Positions are in points (1/72 inch) from the left end of the print line.
constexpr double PicaWidth = 7.2;       // 10 characters an inch
constexpr double CondensedWidth = 4.2;  // 17 1/7 characters an inch: 137 columns in 8 inches
constexpr double LineHeight = 12;       // 6 lines an inch
constexpr int LinesPerPage = 66;        // an 11-inch form

// The narrow carriage prints 80 pica columns, the wide one 136.
enum class Carriage { Narrow, Wide };
double CarriageWidth(Carriage carriage);

struct PrintStyle {
  bool bold = false;
  bool doubleWidth = false;
  bool condensed = false;
  bool operator==(const PrintStyle&) const = default;
};
// How far the print head moves for one character of the style.
double CharacterWidth(PrintStyle style);

// Characters printed side by side in one style, without leading or trailing blanks.
struct TextRun {
  int line;  // 0 .. LinesPerPage - 1
  double x;
  PrintStyle style;
  std::string text;
};

struct PrintedPage {
  std::vector<TextRun> runs;
};

struct PrintedPages {
  Carriage carriage = Carriage::Narrow;
  std::vector<PrintedPage> pages;  // never empty: no marks at all still give one blank page
};

// The pages of a stream on the narrow carriage, or on the wide one when a line would run
// past the narrow carriage's 80 pica columns. A line longer than its carriage goes on
// at the start of the next line, as the printer does when its line is full.
PrintedPages LayOutPages(std::string_view stream);
PrintedPages LayOutPages(std::string_view stream, Carriage carriage);
// The number of pages LayOutPages gives, counted without keeping their text.
std::size_t CountPages(std::string_view stream);

}  // namespace orv
