#include "print/printed_pages.h"

#include <cstddef>
#include <cstring>

namespace orv {

namespace {

constexpr char SO = 14, SI = 15, DC2 = 18, DC4 = 20, ESC = 27, CR = 13, LF = 10, FF = 12;

// A character may end this little past the right end and still fit: sums of
// fractional widths are not exact.
constexpr double Tolerance = 0.01;

// ESC/P commands beside ours take parameter bytes, which must not be printed as text.
// Letters after ESC that take one and two bytes; the rest are handled in SkipEscape.
constexpr std::string_view OneByteCommands = " !%+-/3ACIJNQRSUWabijklmpqrstwx\x19";
constexpr std::string_view TwoByteCommands = "$?\\cef";

// Reads the stream once, moving a print head over the forms.
class PageLayout {
 public:
  PageLayout(std::string_view stream, double carriageWidth)
      : stream_(stream), carriageWidth_(carriageWidth) {}

  // Lays out the whole stream; false when a line ran past the carriage's right end.
  // Without `pages` only the pages are counted and no text is kept.
  bool Run(std::vector<PrintedPage>* pages) {
    pages_ = pages;
    while (at_ < stream_.size()) Take(static_cast<unsigned char>(stream_[at_++]));
    if (marked_ || count_ == 0) EndPage();
    return !overflowed_;
  }
  std::size_t Count() const { return count_; }

 private:
  void Take(unsigned char byte) {
    if (byte >= 0x20 && byte <= 0x7E) return Print(static_cast<char>(byte));
    switch (byte) {
      case CR:
        return Return();
      case LF:
        return LineFeed();
      case FF:
        return EndPage();
      case SO:
        return SetStyle(&PrintStyle::doubleWidth, true);
      case DC4:
        return SetStyle(&PrintStyle::doubleWidth, false);
      case SI:
        return SetStyle(&PrintStyle::condensed, true);
      case DC2:
        return SetStyle(&PrintStyle::condensed, false);
      case ESC:
        return Escape();
      default:
        return;  // any other control byte, and bytes above 0x7E
    }
  }

  void Print(char c) {
    marked_ = true;
    double width = CharacterWidth(style_);
    if (x_ + width > carriageWidth_ + Tolerance) {
      overflowed_ = true;
      LineFeed();
    }
    if (pages_ == nullptr) {
      // Counting only: where the head is matters, not what it prints.
    } else if (c == ' ') {
      if (run_ != nullptr) run_->text += c;
    } else {
      if (run_ == nullptr) OpenRun();
      run_->text += c;
      runEnd_ = run_->text.size();
    }
    x_ += width;
  }

  void OpenRun() {
    std::vector<TextRun>& runs = page_.runs;
    runs.push_back({line_, x_, style_, {}});
    run_ = &runs.back();
    runEnd_ = 0;
  }

  // Ends the current run at its last character: blanks after it print nothing.
  void CloseRun() {
    if (run_ == nullptr) return;
    run_->text.resize(runEnd_);
    run_ = nullptr;
  }

  void SetStyle(bool PrintStyle::*flag, bool on) {
    if (style_.*flag == on) return;
    CloseRun();
    style_.*flag = on;
  }

  void Return() {
    CloseRun();
    x_ = 0;
  }

  // The next line from its start; double width lasts one line at most.
  void LineFeed() {
    Return();
    SetStyle(&PrintStyle::doubleWidth, false);
    marked_ = true;
    if (++line_ == LinesPerPage) EndPage();
  }

  void EndPage() {
    Return();
    SetStyle(&PrintStyle::doubleWidth, false);
    if (pages_ != nullptr) pages_->push_back(std::move(page_));
    ++count_;
    page_ = {};
    line_ = 0;
    marked_ = false;
  }

  void Escape() {
    if (at_ >= stream_.size()) return;
    unsigned char letter = static_cast<unsigned char>(stream_[at_++]);
    if (letter == 'E') return SetStyle(&PrintStyle::bold, true);
    if (letter == 'F') return SetStyle(&PrintStyle::bold, false);
    SkipEscape(letter);
  }

  // Passes over the parameters of an ESC command we do not act on.
  void SkipEscape(unsigned char letter) {
    if (letter != 0 && std::memchr(OneByteCommands.data(), letter, OneByteCommands.size())) {
      // ESC C NUL n gives the form length in inches: one byte more.
      if (letter == 'C' && Peek(0) == 0) Skip(1);
      return Skip(1);
    }
    if (letter != 0 && std::memchr(TwoByteCommands.data(), letter, TwoByteCommands.size()))
      return Skip(2);
    switch (letter) {
      case ':':
        return Skip(3);
      case 'B':
      case 'D':
        return SkipPast(0);  // tab stops, ended by NUL
      case '(':              // extended command: a letter, then a counted block
        Skip(1);
        return SkipCounted(1);
      case 'K':
      case 'L':
      case 'Y':
      case 'Z':
        return SkipCounted(1);  // bit image, one byte a column
      case '^':                 // 9-pin graphics: a mode, then two bytes a column
        Skip(1);
        return SkipCounted(2);
      case '*': {
        std::size_t mode = Peek(0);
        Skip(1);
        return SkipCounted(mode >= 64 ? 6 : mode >= 32 ? 3 : 1);
      }
      default:
        return;
    }
  }

  std::size_t Peek(std::size_t ahead) const {
    std::size_t i = at_ + ahead;
    return i < stream_.size() ? static_cast<unsigned char>(stream_[i]) : 256;
  }
  void Skip(std::size_t n) { at_ = n < stream_.size() - at_ ? at_ + n : stream_.size(); }
  void SkipPast(char end) {
    while (at_ < stream_.size() && stream_[at_++] != end) {
    }
  }
  // A little-endian 16-bit count, then that many units of data.
  void SkipCounted(std::size_t unit) {
    std::size_t low = Peek(0), high = Peek(1);
    Skip(2);
    if (low < 256 && high < 256) Skip((low + 256 * high) * unit);
  }

  std::string_view stream_;
  std::size_t at_ = 0;
  double carriageWidth_;
  std::vector<PrintedPage>* pages_ = nullptr;
  std::size_t count_ = 0;
  PrintedPage page_;
  TextRun* run_ = nullptr;  // the run the next character may extend
  std::size_t runEnd_ = 0;  // length of the open run up to its last non-blank
  PrintStyle style_;
  int line_ = 0;
  double x_ = 0;
  bool marked_ = false;  // the current page has had text or a line feed
  bool overflowed_ = false;
};

}  // namespace

double CarriageWidth(Carriage carriage) {
  return (carriage == Carriage::Wide ? 136 : 80) * PicaWidth;
}

double CharacterWidth(PrintStyle style) {
  double width = style.condensed ? CondensedWidth : PicaWidth;
  return style.doubleWidth ? 2 * width : width;
}

PrintedPages LayOutPages(std::string_view stream, Carriage carriage) {
  PrintedPages printed{carriage, {}};
  PageLayout(stream, CarriageWidth(carriage)).Run(&printed.pages);
  return printed;
}

PrintedPages LayOutPages(std::string_view stream) {
  PrintedPages narrow{Carriage::Narrow, {}};
  if (PageLayout(stream, CarriageWidth(Carriage::Narrow)).Run(&narrow.pages)) return narrow;
  return LayOutPages(stream, Carriage::Wide);
}

std::size_t CountPages(std::string_view stream) {
  PageLayout narrow(stream, CarriageWidth(Carriage::Narrow));
  if (narrow.Run(nullptr)) return narrow.Count();
  PageLayout wide(stream, CarriageWidth(Carriage::Wide));
  wide.Run(nullptr);
  return wide.Count();
}

}  // namespace orv
