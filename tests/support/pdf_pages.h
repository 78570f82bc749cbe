// Reading a PDF back the way a person would: poppler's pdftotext gives every word with its
// box, from which the printed lines are rebuilt column by column.
#pragma once

#include <string>
#include <vector>

namespace orv::test {

struct PdfWord {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

struct PdfPage {
  double width, height;
  std::vector<PdfWord> words;  // top to bottom, left to right
};

// The pages of a PDF held in memory (pdftotext -bbox).
std::vector<PdfPage> PdfPages(const std::string& pdf);

// What a shell command writes on its standard output.
std::string CommandOutput(const std::string& command);

// Bytes as a file of the test scratch folder; gives its path.
std::string ScratchFile(const std::string& name, const std::string& bytes);

// The lines of a page of pica text on the given paper: each word at its column (7.2 points
// a column from the left end of the print line), lines 12 points apart; trailing empty
// lines left out.
std::vector<std::string> PicaLines(const PdfPage& page, double left, double top);

// The text a printer stream prints, page by page and line by line: our own control codes
// (SO, DC4, SI, DC2, ESC "E", ESC "F") left out, trailing blanks and empty lines dropped.
std::vector<std::vector<std::string>> StreamLines(const std::string& stream);

}  // namespace orv::test
