#include "kit/terminal_backend.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kit/console.h"
#include "kit/record_file.h"
#include "kit/terminal_keys.h"
#include "kit/terminal_style.h"

// The function forms only: the curses macros (erase, clear, timeout, ...) would clash
// with the standard library.
#define NCURSES_NOMACROS
#include <curses.h>

namespace orv::kit {

namespace {

// ---- Signals -------------------------------------------------------------------------

// Termination signals only raise this flag; the key and delay loops act on it outside
// the handler.
volatile std::sig_atomic_t pendingSignal = 0;
// Where the crash handler writes its reset, and the terminal modes it puts back.
int emergencyFd = -1;
struct termios savedModes;
bool haveSavedModes = false;

// Every signal whose default action ends the process. Those sent from outside only
// raise a flag: the key and delay loops then close the files, give the terminal back and
// end with the same signal. Those raised by the program's own fault, or by a write to a
// closed pipe, cannot wait: their handler restores the terminal at once. SIGXFSZ is
// ignored instead (main), so a file-size limit becomes a failed write.
constexpr int kTerminationSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT,   SIGALRM,
                                       SIGUSR1, SIGUSR2,   SIGXCPU, SIGVTALRM, SIGPROF,
                                       SIGPOLL, SIGSTKFLT, SIGPWR};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGABRT,
                                 SIGILL,  SIGTRAP, SIGSYS, SIGPIPE};
// The handlers from before Start: put back by Stop, and handed crashes on. (Curses keeps
// its resize and suspend handlers; it puts them in only once per process.)
struct sigaction previousActions[NSIG];

// Calls fn for each signal of a group; the real-time signals end the process too.
template <typename Fn>
void ForEachTerminationSignal(Fn fn) {
  for (int signal : kTerminationSignals) fn(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) fn(signal);
}

void OnTermination(int signal) {
  pendingSignal = signal;
}

// Puts the terminal back with async-signal-safe calls only, then hands the signal to
// whoever had it before (the default action, or a sanitizer), so a core dump or a
// sanitizer report still comes out.
void OnCrash(int signal, siginfo_t* info, void*) {
  // Main screen, cursor shown, plain attributes, default cursor shape, normal keypad.
  static const char kReset[] = "\033[?1049l\033[?25h\033[0m\033[0 q\033[?1l\033>";
  if (emergencyFd >= 0) {
    if (write(emergencyFd, kReset, sizeof kReset - 1) < 0) {
      // Nothing more can be done for the terminal.
    }
    if (haveSavedModes) tcsetattr(emergencyFd, TCSANOW, &savedModes);
  }
  RemoveUnfinishedFile();
  sigaction(signal, &previousActions[signal], nullptr);
  // A fault happens again when the handler returns and then reaches the restored
  // handler with its real details; a signal that was sent has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

// Taken before curses starts, since it puts in handlers of its own.
void SaveSignalHandlers() {
  ForEachTerminationSignal(
      [](int signal) { sigaction(signal, nullptr, &previousActions[signal]); });
  for (int signal : kCrashSignals) sigaction(signal, nullptr, &previousActions[signal]);
}

void Install(int signal, const struct sigaction& action) {
  sigaction(signal, &action, nullptr);
}

// A signal ignored when the program started stays ignored (nohup, a shell's jobs, a
// parent that ignores SIGPIPE).
bool IgnoredBefore(int signal) {
  return previousActions[signal].sa_handler == SIG_IGN;
}

void InstallSignalHandlers() {
  struct sigaction termination = {};
  termination.sa_handler = OnTermination;  // no SA_RESTART: a waiting read wakes up
  sigemptyset(&termination.sa_mask);
  ForEachTerminationSignal([&](int signal) {
    if (!IgnoredBefore(signal)) Install(signal, termination);
  });
  struct sigaction crash = {};
  crash.sa_sigaction = OnCrash;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  for (int signal : kCrashSignals)
    if (!IgnoredBefore(signal)) Install(signal, crash);
}

// Puts back the handlers from before Start; a termination signal that came in since the
// last look is then delivered to them.
void RestoreSignalHandlers() {
  ForEachTerminationSignal(
      [](int signal) { sigaction(signal, &previousActions[signal], nullptr); });
  for (int signal : kCrashSignals) sigaction(signal, &previousActions[signal], nullptr);
  int pending = pendingSignal;
  pendingSignal = 0;
  if (pending != 0) raise(pending);
}

// Ends the program on a termination signal that arrived since the last look.
void CheckSignal() {
  int signal = pendingSignal;
  if (signal == 0) return;
  pendingSignal = 0;
  TerminateOnSignal(signal);
}

// ---- Keys ----------------------------------------------------------------------------

struct CursesKey {
  int code;
  KeyEvent key;
};

constexpr KeyEvent Ext(std::uint8_t scan) {
  return {false, scan};
}

// Codes of our own for the xterm Ctrl+PgUp and Ctrl+PgDn sequences, far above the codes
// curses gives its own extended keys.
constexpr int kOwnCtrlPgUp = 0x7F00, kOwnCtrlPgDn = 0x7F01;

// Curses key codes and the PC keys they stand for. The keypad and VT220 names of the
// same keys (A1, C3, Find, Select, ...) are what some terminals send for them.
constexpr CursesKey kCursesKeys[] = {
    {KEY_F(1), Ext(Scan::F1)},
    {KEY_F(2), Ext(Scan::F2)},
    {KEY_F(3), Ext(Scan::F3)},
    {KEY_F(4), Ext(Scan::F4)},
    {KEY_F(5), Ext(Scan::F5)},
    {KEY_F(6), Ext(Scan::F6)},
    {KEY_F(7), Ext(Scan::F7)},
    {KEY_F(8), Ext(Scan::F8)},
    {KEY_F(9), Ext(Scan::F9)},
    {KEY_F(10), Ext(Scan::F10)},
    {KEY_HOME, Ext(Scan::Home)},
    {KEY_A1, Ext(Scan::Home)},
    {KEY_FIND, Ext(Scan::Home)},
    {KEY_UP, Ext(Scan::Up)},
    {KEY_PPAGE, Ext(Scan::PgUp)},
    {KEY_A3, Ext(Scan::PgUp)},
    {KEY_LEFT, Ext(Scan::Left)},
    {KEY_RIGHT, Ext(Scan::Right)},
    {KEY_END, Ext(Scan::End)},
    {KEY_C1, Ext(Scan::End)},
    {KEY_SELECT, Ext(Scan::End)},
    {KEY_DOWN, Ext(Scan::Down)},
    {KEY_NPAGE, Ext(Scan::PgDn)},
    {KEY_C3, Ext(Scan::PgDn)},
    {KEY_IC, Ext(Scan::Ins)},
    {KEY_DC, Ext(Scan::Del)},
    {KEY_BTAB, Ext(Scan::ShiftTab)},
    {KEY_ENTER, {true, KeyEnter}},
    {KEY_BACKSPACE, {true, KeyBackspace}},
    {kOwnCtrlPgUp, Ext(Scan::CtrlPgUp)},
    {kOwnCtrlPgDn, Ext(Scan::CtrlPgDn)},
};

// Sequences that common terminals send for these keys, bound where the terminal entry
// has nothing for them or a key of no use here (so a wrong TERM still gets Home, End,
// F1-F4 and Shift-Tab).
struct ExtraSequence {
  const char* sequence;
  int code;
};
constexpr ExtraSequence kExtraSequences[] = {
    {"\033[1~", KEY_HOME},       {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},        {"\033[H", KEY_HOME},   {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},        {"\033OF", KEY_END},    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},        {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},      {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},      {"\033[Z", KEY_BTAB},   {"\033[5;5~", kOwnCtrlPgUp},
    {"\033[6;5~", kOwnCtrlPgDn},
};

// Ctrl+PgUp and Ctrl+PgDn are extended terminfo keys whose codes differ between entries
// (where an entry lacks them, the xterm sequences above stand in).
struct ExtendedKey {
  const char* capability;
  KeyEvent key;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {"kPRV5", Ext(Scan::CtrlPgUp)},
    {"kNXT5", Ext(Scan::CtrlPgDn)},
};

bool IsString(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// The code curses reports for an extended key of the terminal entry (0: it has none).
int CodeOfExtendedKey(const ExtendedKey& extended) {
  const char* sequence = tigetstr(extended.capability);
  int code = IsString(sequence) ? key_defined(sequence) : 0;
  return code > 0 ? code : 0;
}

// ---- Cursor --------------------------------------------------------------------------

// How each cursor shape is shown. Without a shape control the terminal has only its
// normal and its "very visible" cursor. With DECSCUSR: the underline cursor is a
// steady underline, the insert (half-height) cursor a steady block, the closest a
// terminal has, and the block cursor a blinking block so the two stay apart.
struct ShapeLook {
  int visibility;  // curs_set without a shape control
  int decscusr;    // shape number, 0 for the hidden cursor
};
constexpr ShapeLook kShapeLooks[] = {
    {0, 0},  // Hidden
    {1, 4},  // Underline
    {2, 1},  // Block
    {2, 2},  // Insert
};

const ShapeLook& LookOfShape(CursorShape shape) {
  return kShapeLooks[static_cast<int>(shape)];
}

// Terminals that take DECSCUSR: those whose entry has the Ss capability, and by name
// xterm (and the many that call themselves xterm) and tmux, which passes the shape on
// to the terminal it runs in.
bool TerminalHasShapeControl() {
  if (IsString(tigetstr("Ss"))) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  return std::strncmp(term, "xterm", 5) == 0 || std::strncmp(term, "tmux", 4) == 0;
}

// ---- Glyphs --------------------------------------------------------------------------

// Line and block characters as curses' alternate character set, for a locale that
// cannot show them itself.
struct AcsGlyph {
  char32_t ch;
  char acs;
};
constexpr AcsGlyph kAcsGlyphs[] = {
    {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'}, {U'┘', 'j'}, {U'├', 't'},
    {U'┤', 'u'}, {U'┬', 'w'}, {U'┴', 'v'}, {U'┼', 'n'}, {U'═', 'R'}, {U'║', 'Y'}, {U'╔', 'C'},
    {U'╗', 'B'}, {U'╚', 'D'}, {U'╝', 'A'}, {U'╒', 'C'}, {U'╕', 'B'}, {U'╘', 'D'}, {U'╛', 'A'},
    {U'╓', 'C'}, {U'╖', 'B'}, {U'╙', 'D'}, {U'╜', 'A'}, {U'█', '0'}, {U'▄', '0'}, {U'▀', '0'},
    {U'▌', '0'}, {U'▐', '0'}, {U'░', 'h'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'↑', '-'}, {U'↓', '.'},
    {U'←', ','}, {U'→', '+'}, {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'},
};

const cchar_t* AcsOf(char32_t ch) {
  for (const AcsGlyph& glyph : kAcsGlyphs)
    if (glyph.ch == ch) return NCURSES_WACS(glyph.acs);
  return nullptr;
}

// The character a cell shows: control codes as their PC glyphs, and a question mark for
// anything that does not take exactly one column.
wchar_t ShownChar(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) ch = GlyphOfPcByte(static_cast<std::uint8_t>(ch));
  if (ch < 0x80) return static_cast<wchar_t>(ch);
  return wcwidth(static_cast<wchar_t>(ch)) == 1 ? static_cast<wchar_t>(ch) : L'?';
}

constexpr int kPollMs = 150;       // a waiting key read looks at signals this often
constexpr int kDelaySliceMs = 20;  // the same for a delay
constexpr char kTooSmall[] = "ORVANTIS needs a window of at least 80 x 25 - please enlarge it";

// ---- The backend ---------------------------------------------------------------------

class TerminalBackend final : public Backend {
 public:
  explicit TerminalBackend(bool monochrome) : monochrome_(monochrome) {}
  ~TerminalBackend() override { Stop(); }
  void Start() override;
  void Stop() override;
  void Present(const ScreenState& screen) override;
  KeyEvent WaitKey() override;
  bool KeyWaiting() override;
  void Delay(int milliseconds) override;
  void Tone(int hertz, int milliseconds) override;
  ClockTime Now() override;
  void WriteLine(std::string_view text) override;
  bool HasColour() const override { return hasColour_; }

 private:
  void OpenTerminal();
  void ConfigureInput();
  void ConfigureColours();
  bool TooSmall() const { return COLS < ScreenCols || LINES < ScreenRows; }
  void ShowTooSmall();
  void Repaint();
  bool DrawChangedCells(const ScreenState& screen);
  void PutCell(int row, int col, const Cell& cell);
  cchar_t Glyph(char32_t ch, attr_t attrs, short pair) const;
  short PairOf(int fg, int bg);
  void ShowCursor(const ScreenState& screen, bool hideFirst);
  void SendShape(CursorShape shape);
  void ResetShape();
  void WriteTerminal(const std::string& bytes) const;
  bool Pump(int waitMs);
  void Take(int kind, wint_t ch);
  std::optional<KeyEvent> KeyOfCode(int code) const;
  void Suspend();

  bool monochrome_ = false;
  bool started_ = false;
  SCREEN* screen_ = nullptr;
  FILE* tty_ = nullptr;
  bool ownTty_ = false;
  bool utf8_ = true;
  bool hasColour_ = true;
  int colours_ = 0;
  std::array<short, 256> pairs_{};  // by foreground * 16 + background; -1: none left
  short nextPair_ = 1;
  bool shapeControl_ = false;
  bool canHide_ = true;
  std::optional<CursorShape> shapeSent_;  // the DECSCUSR shape last sent
  bool shapeChanged_ = false;
  int extendedCodes_[std::size(kExtendedKeys)] = {};
  KeyDecoder decoder_;
  ScreenState last_{};  // the screen as the program last presented it
  bool haveLast_ = false;
  ScreenState sent_{};  // what the terminal shows (valid when sentValid_)
  bool sentValid_ = false;
  bool noticeShown_ = false;
};

void TerminalBackend::Start() {
  if (started_) return;
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  SaveSignalHandlers();
  OpenTerminal();
  ConfigureInput();
  ConfigureColours();
  shapeControl_ = TerminalHasShapeControl();
  canHide_ = IsString(tigetstr("civis"));
  shapeSent_.reset();
  sentValid_ = noticeShown_ = false;
  // After newterm, whose own handlers would end the process without restoring it.
  InstallSignalHandlers();
  started_ = true;
}

// The screen goes to the controlling terminal, so standard output stays free for the
// closing lines even when it is redirected.
void TerminalBackend::OpenTerminal() {
  tty_ = std::fopen("/dev/tty", "r+");
  ownTty_ = tty_ != nullptr;
  if (!ownTty_) tty_ = stdout;
  emergencyFd = fileno(tty_);
  haveSavedModes = tcgetattr(emergencyFd, &savedModes) == 0;
  screen_ = newterm(nullptr, tty_, ownTty_ ? tty_ : stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "orvantis: cannot use the terminal \"%s\"\n", term ? term : "");
    std::exit(1);
  }
  set_term(screen_);
}

void TerminalBackend::ConfigureInput() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  set_escdelay(25);
  for (std::size_t i = 0; i < std::size(kExtendedKeys); ++i)
    extendedCodes_[i] = CodeOfExtendedKey(kExtendedKeys[i]);
  for (const ExtraSequence& extra : kExtraSequences) {
    int code = key_defined(extra.sequence);
    if (code == 0 || (code > 0 && !KeyOfCode(code))) define_key(extra.sequence, extra.code);
  }
}

// Colours are started only when they are to be used: without start_color curses sends
// no colour escapes, not even the reset to the default pair.
void TerminalBackend::ConfigureColours() {
  hasColour_ = !monochrome_ && has_colors();
  if (hasColour_) start_color();
  // Every cell is drawn in a colour pair of its own; pair 0, which curses returns to at
  // the end of each update, then stands for the terminal's own colours, so going back to
  // it costs one reset and no colour settings.
  if (hasColour_) use_default_colors();
  colours_ = hasColour_ ? COLORS : 0;
  pairs_.fill(0);
  nextPair_ = 1;
}

void TerminalBackend::Stop() {
  if (!started_) return;
  started_ = false;
  curs_set(1);
  endwin();  // terminal modes, attributes and colours back; leaves the alternate screen
  ResetShape();
  RestoreSignalHandlers();
  delscreen(screen_);
  screen_ = nullptr;
  emergencyFd = -1;
  if (ownTty_) std::fclose(tty_);
  tty_ = nullptr;
}

// Puts the cursor shape back to the terminal's own default if it was changed.
void TerminalBackend::ResetShape() {
  if (!shapeChanged_) return;
  WriteTerminal("\033[0 q");
  shapeChanged_ = false;
  shapeSent_.reset();
}

void TerminalBackend::WriteTerminal(const std::string& bytes) const {
  if (write(fileno(tty_), bytes.data(), bytes.size()) < 0) {
    // A terminal that cannot be written to has nothing left to reset.
  }
}

// ---- Output --------------------------------------------------------------------------

void TerminalBackend::Present(const ScreenState& screen) {
  last_ = screen;
  haveLast_ = true;
  if (!started_) return;
  if (TooSmall()) return ShowTooSmall();
  ShowCursor(screen, !DrawChangedCells(screen));
}

// Changes within this many columns of the cursor, on its own row, are drawn with the
// cursor left on: it moves only within the field being typed in.
constexpr int kNearCursorColumns = 16;

// Writes the cells that differ from what the terminal shows; true if they all lie near
// the cursor (or there are none), so it need not be hidden while they are drawn.
bool TerminalBackend::DrawChangedCells(const ScreenState& screen) {
  bool nearCursor = true;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = screen.At(row, col);
      if (sentValid_ && sent_.At(row, col) == cell) continue;
      PutCell(row, col, cell);
      nearCursor = nearCursor && row == screen.cursorRow &&
                   std::abs(col - screen.cursorCol) <= kNearCursorColumns;
    }
  }
  sent_ = screen;
  sentValid_ = true;
  return nearCursor;
}

void TerminalBackend::PutCell(int row, int col, const Cell& cell) {
  CellLook look = LookOfAttr(cell.attr, colours_);
  attr_t attrs = (look.bold ? A_BOLD : A_NORMAL) | (look.blink ? A_BLINK : A_NORMAL) |
                 (look.reverse ? A_REVERSE : A_NORMAL) | (look.underline ? A_UNDERLINE : A_NORMAL);
  short pair = look.fg >= 0 ? PairOf(look.fg, look.bg) : 0;
  cchar_t glyph = Glyph(look.invisible ? U' ' : cell.ch, attrs, pair);
  // Does not move the curses cursor, so the bottom right cell is as safe as any.
  mvwadd_wchnstr(stdscr, row - 1, col - 1, &glyph, 1);
}

cchar_t TerminalBackend::Glyph(char32_t ch, attr_t attrs, short pair) const {
  wchar_t text[CCHARW_MAX + 1] = {ShownChar(ch), 0};
  if (!utf8_ && ch >= 0x80) {
    const cchar_t* acs = AcsOf(ch);
    attr_t acsAttrs = A_NORMAL;
    short acsPair = 0;
    if (acs != nullptr)
      getcchar(acs, text, &acsAttrs, &acsPair, nullptr);
    else
      text[0] = L'?';
    attrs |= acsAttrs;
  }
  cchar_t glyph{};
  setcchar(&glyph, text, attrs, pair, nullptr);
  return glyph;
}

// The colour pair of a foreground and background, made when first needed.
short TerminalBackend::PairOf(int fg, int bg) {
  short& pair = pairs_[fg * 16 + bg];
  if (pair != 0) return pair < 0 ? 0 : pair;
  bool made = nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fg, bg) == OK;
  pair = made ? nextPair_++ : -1;
  return made ? pair : 0;
}

// Places the cursor and shows it in its shape. Unless the changes are all near it, the
// cursor is hidden while they are drawn, so it does not travel visibly across the screen;
// a small change (a typed character) keeps it on and saves the hide and show sequences.
void TerminalBackend::ShowCursor(const ScreenState& screen, bool hideFirst) {
  const ShapeLook& look = LookOfShape(screen.cursorShape);
  // A terminal that cannot hide its cursor gets it parked in the bottom right corner.
  bool park = look.visibility == 0 && !canHide_;
  if (hideFirst) curs_set(0);
  wmove(stdscr, park ? ScreenRows - 1 : screen.cursorRow - 1,
        park ? ScreenCols - 1 : screen.cursorCol - 1);
  wnoutrefresh(stdscr);
  doupdate();
  SendShape(screen.cursorShape);
  curs_set(shapeControl_ ? std::min(look.visibility, 1) : look.visibility);
}

// Sends the shape control when the shape changed. Curses has flushed its own output by
// then, so writing straight to the terminal keeps the order.
void TerminalBackend::SendShape(CursorShape shape) {
  int number = LookOfShape(shape).decscusr;
  if (!shapeControl_ || number == 0 || shapeSent_ == shape) return;
  WriteTerminal("\033[" + std::to_string(number) + " q");
  shapeSent_ = shape;
  shapeChanged_ = true;
}

// The one line shown instead of the screen while the terminal is too small for it.
void TerminalBackend::ShowTooSmall() {
  if (noticeShown_) return;
  werase(stdscr);
  // Broken at blanks into lines that fit, centred.
  std::vector<std::string> lines;
  std::string line;
  for (std::string_view rest = kTooSmall; !rest.empty();) {
    std::size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  lines.push_back(line);
  int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    int length = static_cast<int>(lines[k].size());
    mvwaddnstr(stdscr, top + static_cast<int>(k), std::max(0, (COLS - length) / 2),
               lines[k].c_str(), COLS);
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
  sentValid_ = false;
}

// Draws everything again from the last presented screen (after a resize or a suspend).
void TerminalBackend::Repaint() {
  clearok(curscr, TRUE);
  werase(stdscr);
  sentValid_ = noticeShown_ = false;
  if (haveLast_)
    Present(last_);
  else
    doupdate();
}

// ---- Input ---------------------------------------------------------------------------

// Reads all input that is ready, waiting up to waitMs for the first of it; a burst ends
// when nothing more is ready. True if anything arrived.
bool TerminalBackend::Pump(int waitMs) {
  CheckSignal();
  wint_t ch = 0;
  wtimeout(stdscr, waitMs);
  int kind = wget_wch(stdscr, &ch);
  bool any = kind != ERR;
  const std::size_t queued = decoder_.KeyCount();
  while (kind != ERR) {
    Take(kind, ch);
    wtimeout(stdscr, 0);
    kind = wget_wch(stdscr, &ch);
  }
  decoder_.EndBurst();
  // While the notice stands instead of the screen, typed keys would act unseen: they are
  // dropped with a beep, and the screen comes back as it was left.
  if (TooSmall() && decoder_.DropKeysAfter(queued)) beep();
  CheckSignal();
  return any;
}

void TerminalBackend::Take(int kind, wint_t ch) {
  if (kind == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) return Repaint();
    if (std::optional<KeyEvent> key = KeyOfCode(static_cast<int>(ch))) decoder_.FeedKey(*key);
    return;  // keys the program has no use for are dropped
  }
  switch (decoder_.FeedChar(static_cast<char32_t>(ch))) {
    case InputAction::Interrupt:
      return TerminateOnSignal(SIGINT);
    case InputAction::Suspend:
      return Suspend();
    case InputAction::None:
      return;
  }
}

std::optional<KeyEvent> TerminalBackend::KeyOfCode(int code) const {
  for (std::size_t i = 0; i < std::size(kExtendedKeys); ++i)
    if (extendedCodes_[i] == code && code != 0) return kExtendedKeys[i].key;
  for (const CursesKey& entry : kCursesKeys)
    if (entry.code == code) return entry.key;
  return std::nullopt;
}

// Ctrl+Z: gives the terminal back and stops, as the shell's job control expects, then
// draws everything again when continued.
void TerminalBackend::Suspend() {
  curs_set(1);
  endwin();
  ResetShape();
  struct sigaction byDefault = {};
  struct sigaction previous = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  Repaint();
}

KeyEvent TerminalBackend::WaitKey() {
  // A terminal that has gone away makes every read fail at once; after a run of such
  // failures the program ends as on a hangup instead of spinning.
  int quickFailures = 0;
  while (!decoder_.HasKey()) {
    auto begin = std::chrono::steady_clock::now();
    if (Pump(kPollMs)) {
      quickFailures = 0;
      continue;
    }
    auto waited = std::chrono::steady_clock::now() - begin;
    quickFailures = waited < std::chrono::milliseconds(kPollMs / 4) ? quickFailures + 1 : 0;
    if (quickFailures > 50) TerminateOnSignal(SIGHUP);
  }
  return decoder_.PopKey();
}

bool TerminalBackend::KeyWaiting() {
  if (started_ && !decoder_.HasKey()) Pump(0);
  return decoder_.HasKey();
}

// Sleeps in slices that go on reading input into the key queue, so resizes, Ctrl+C and
// signals are handled at once and typed keys come out afterwards in order.
void TerminalBackend::Delay(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    if (!started_) {
      std::this_thread::sleep_for(left);
      return;
    }
    Pump(std::min(static_cast<int>(left.count()), kDelaySliceMs));
  }
}

// A terminal has no tone generator: the bell rings, and the tone's time passes.
void TerminalBackend::Tone(int, int milliseconds) {
  if (started_) beep();
  Delay(milliseconds);
}

ClockTime TerminalBackend::Now() {
  return SystemNow();
}

void TerminalBackend::WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(bool monochrome) {
  return std::make_unique<TerminalBackend>(monochrome);
}

}  // namespace orv::kit

// The terminfo level, for looking at a terminal's entry without starting curses. Last in
// the file: it defines a macro for every capability name.
#include <term.h>

namespace orv::kit {

std::string TerminalProblem() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set, so the terminal is not known";
  const std::string name = term;
  if (name == "dumb") return "the terminal \"dumb\" cannot show a full screen";
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK)
    return "the terminal type \"" + name + "\" is not known here";
  const bool addressable = IsString(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressable) return "the terminal \"" + name + "\" cannot move the cursor";
  return "";
}

}  // namespace orv::kit
