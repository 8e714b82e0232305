// The terminal back end: mirrors the screen model to the user's terminal through ncursesw and
// reads its keys as key pairs.
//
// This is the one file of the program that knows about curses. The screen model stays the
// truth: before every key read (and on a beep or a refresh) the cells that changed since the
// last mirror are sent, each CP437 byte drawn as its glyph, and the terminal cursor is put where
// the model's cursor is. The terminal is given back on every way out: destruction, a run-time
// error (main calls RestoreTerminal), exit(), and the signals that end the program.
#include "console/terminal.hpp"

#include <errno.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <exception>
#include <string>

#include "base/cp437.hpp"
#include "console/errors.hpp"
#include "console/screen.hpp"

// Last, so that its macros cannot reach the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 25;
// Esc alone must reach the program at once; escape sequences of the keys arrive within this.
constexpr int kEscapeDelayMs = 25;
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// SIGINT, SIGTERM and SIGHUP end the program from its main line, so that the student's work is
// saved first; SIGQUIT ends it at once.
constexpr std::array<int, 3> kNotedSignals = {SIGINT, SIGTERM, SIGHUP};

// Written by the signal handlers: only what they may touch safely.
volatile sig_atomic_t terminalHeld = 0;
volatile sig_atomic_t pendingSignal = 0;
termios savedModes;
char leaveBytes[256];
int leaveLength = 0;

struct TerminalState {
  SCREEN* screen = nullptr;
  std::array<struct sigaction, kEndingSignals.size()> oldActions{};
  bool colours = false;
  bool sixteenColours = false;
  cp437::Glyphs glyphSet = cp437::Glyphs::kCodePage;
  std::array<wchar_t, 256> glyphs{};
  // The grid as last sent; invalid forces a full repaint.
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> sent{};
  int sentColumns = 0;
  bool sentValid = false;
  bool exitHookInstalled = false;
  // Keys read while long work polled the keyboard, for ReadKey to give in their order.
  std::deque<KeyPress> typedAhead;
};

TerminalState state;
std::terminate_handler previousTerminate = nullptr;

void RestoreAtExit() {
  RestoreTerminal();
}

[[noreturn]] void RestoreAndTerminate() {
  RestoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

std::string SizeMessage(int columns, int rows) {
  return "this terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
         "; Turnstile needs at least " + std::to_string(kMinColumns) + " columns and " +
         std::to_string(kMinRows) + " rows";
}

// A terminfo string without its padding marks "$<...>", for writing from a signal handler.
void AppendCapability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  for (int i = 0; s[i] != '\0'; ++i) {
    if (s[i] == '$' && s[i + 1] == '<') {
      while (s[i] != '\0' && s[i] != '>') ++i;
      if (s[i] == '\0') break;
      continue;
    }
    if (leaveLength < static_cast<int>(sizeof leaveBytes)) leaveBytes[leaveLength++] = s[i];
  }
}

void WriteAllSignalSafe(const char* bytes, int length) {
  int done = 0;
  while (done < length) {
    ssize_t n = ::write(STDOUT_FILENO, bytes + done, static_cast<size_t>(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<int>(n);
  }
}

// Ends the process by the signal itself, with its default action (async-signal-safe).
void RaiseWithDefaultAction(int sig) {
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  ::sigaction(sig, &deflt, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(sig);
}

extern "C" void OnEndingSignal(int sig) {
  // The first of the noted signals only leaves a note for the key reader. Another one while it
  // waits (the program busy and not reading keys) ends the program here, as SIGQUIT does.
  if (sig != SIGQUIT && pendingSignal == 0) {
    pendingSignal = sig;
    return;
  }
  if (terminalHeld) {
    terminalHeld = 0;
    int savedErrno = errno;
    WriteAllSignalSafe(leaveBytes, leaveLength);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
    errno = savedErrno;
  }
  RaiseWithDefaultAction(sig);
}

// Before curses starts, which puts handlers of its own on some of them.
void SaveSignalActions() {
  for (size_t i = 0; i < kEndingSignals.size(); ++i)
    ::sigaction(kEndingSignals[i], nullptr, &state.oldActions[i]);
}

void RestoreSignalActions() {
  for (size_t i = 0; i < kEndingSignals.size(); ++i)
    ::sigaction(kEndingSignals[i], &state.oldActions[i], nullptr);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  // Reads and writes going on when a signal only leaves its note carry on; the wait for a key
  // is ended all the same (a wait for input is never restarted).
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int sig : kEndingSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    // A signal the program was started with ignored (nohup, a background job) stays ignored.
    if (state.oldActions[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

// DOS colour numbers 0-7 to curses colours: the two orders differ in the red and blue bits.
short CursesColour(int dos) {
  static constexpr std::array<short, 8> kBase = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                 COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                 COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(kBase[dos & 7] + ((dos & 8) ? 8 : 0));
}

void SetUpColours() {
  state.colours = false;
  state.sixteenColours = false;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 1 + 16 * 8) {
    state.colours = state.sixteenColours = true;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg), CursesColour(fg), CursesColour(bg));
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    // Pair 0 cannot be set, so black on black has no pair of its own (see CellLook).
    state.colours = true;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (bg * 8 + fg != 0)
          init_pair(static_cast<short>(bg * 8 + fg), CursesColour(fg), CursesColour(bg));
  }
}

void SetUpGlyphs() {
  for (int b = 0; b < 256; ++b) {
    wchar_t g = static_cast<wchar_t>(cp437::GlyphOf(static_cast<Byte>(b), state.glyphSet));
    // A glyph the locale would draw wider or not at all would shift the rest of the row.
    state.glyphs[b] = ::wcwidth(g) == 1 ? g : L'?';
  }
}

struct Look {
  wchar_t glyph;
  attr_t attributes;
  short pair;
};

Look CellLook(const Cell& c) {
  Look look{state.glyphs[c.ch], A_NORMAL, 0};
  int fg = c.fg & 15;
  int bg = c.bg & 7;
  if (c.blink) look.attributes |= A_BLINK;
  if (state.sixteenColours) {
    look.pair = static_cast<short>(1 + bg * 16 + fg);
  } else if (state.colours) {
    if (fg >= 8) look.attributes |= A_BOLD;
    int base = fg & 7;
    if (base == bg && fg < 8) {
      // Text in its own background colour cannot be seen: a blank shows the same.
      look.glyph = L' ';
      base = bg == 0 ? 7 : 0;
    } else if (base == 0 && bg == 0) {
      // Dark grey on black: the nearest that has a pair.
      base = 7;
      look.attributes &= ~static_cast<attr_t>(A_BOLD);
    }
    look.pair = static_cast<short>(bg * 8 + base);
  } else {
    if (fg >= 8) look.attributes |= A_BOLD;
    if (bg != 0) look.attributes |= A_REVERSE;
  }
  return look;
}

void DrawCell(int x, int y, const Cell& c, int columns) {
  Look look = CellLook(c);
  cchar_t cc;
  wchar_t text[2] = {look.glyph, L'\0'};
  setcchar(&cc, text, look.attributes, look.pair, nullptr);
  if (columns == kScreenColumns) {
    mvadd_wch(y - 1, x - 1, &cc);
    return;
  }
  // The 40-column mode: every cell is two terminal columns wide.
  mvadd_wch(y - 1, 2 * x - 2, &cc);
  wchar_t blank[2] = {L' ', L'\0'};
  setcchar(&cc, blank, look.attributes, look.pair, nullptr);
  mvadd_wch(y - 1, 2 * x - 1, &cc);
}

// Sends the cells that changed since the last mirror and puts the cursor in place.
void Mirror() {
  if (state.screen == nullptr) return;
  const Screen& s = TheScreen();
  bool full = !state.sentValid || s.columns != state.sentColumns;
  if (full) erase();
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= s.columns; ++x) {
      const Cell& c = s.At(x, y);
      if (!full && state.sent[y - 1][x - 1] == c) continue;
      DrawCell(x, y, c, s.columns);
      state.sent[y - 1][x - 1] = c;
    }
  }
  state.sentColumns = s.columns;
  state.sentValid = true;
  int cx = s.cursorX < 1 ? 1 : s.cursorX > s.columns ? s.columns : s.cursorX;
  int cy = s.cursorY < 1 ? 1 : s.cursorY > kScreenRows ? kScreenRows : s.cursorY;
  move(cy - 1, s.columns == kScreenColumns ? cx - 1 : 2 * cx - 2);
  refresh();
}

// The keys curses decodes, as the pairs of the PC keyboard. F11 and F12 have PC scan codes too;
// the program treats them as unassigned keys.
struct CursesKey {
  int code;
  KeyPress key;
};

const CursesKey kCursesKeys[] = {
    {KEY_UP, ExtendedKey(kScanUp)},      {KEY_DOWN, ExtendedKey(kScanDown)},
    {KEY_LEFT, ExtendedKey(kScanLeft)},  {KEY_RIGHT, ExtendedKey(kScanRight)},
    {KEY_PPAGE, ExtendedKey(kScanPgUp)}, {KEY_A3, ExtendedKey(kScanPgUp)},
    {KEY_NPAGE, ExtendedKey(kScanPgDn)}, {KEY_C3, ExtendedKey(kScanPgDn)},
    {KEY_HOME, ExtendedKey(kScanHome)},  {KEY_A1, ExtendedKey(kScanHome)},
    {KEY_END, ExtendedKey(kScanEnd)},    {KEY_C1, ExtendedKey(kScanEnd)},
    {KEY_IC, ExtendedKey(kScanIns)},     {KEY_DC, ExtendedKey(kScanDel)},
    {KEY_ENTER, OrdinaryKey(kKeyEnter)}, {KEY_BACKSPACE, OrdinaryKey(kKeyBackspace)},
    {KEY_F(1), FunctionKey(1)},          {KEY_F(2), FunctionKey(2)},
    {KEY_F(3), FunctionKey(3)},          {KEY_F(4), FunctionKey(4)},
    {KEY_F(5), FunctionKey(5)},          {KEY_F(6), FunctionKey(6)},
    {KEY_F(7), FunctionKey(7)},          {KEY_F(8), FunctionKey(8)},
    {KEY_F(9), FunctionKey(9)},          {KEY_F(10), FunctionKey(10)},
    {KEY_F(11), ExtendedKey(133)},       {KEY_F(12), ExtendedKey(134)},
};

// A key that curses decoded; false for keys the program has no pair for.
bool FunctionKeyPair(wint_t code, KeyPress& key) {
  for (const CursesKey& k : kCursesKeys)
    if (static_cast<wint_t>(k.code) == code) {
      key = k.key;
      return true;
    }
  return false;
}

// The next key code if one is already waiting, without blocking.
bool WaitingCode(int& kind, wint_t& code) {
  nodelay(stdscr, TRUE);
  kind = wget_wch(stdscr, &code);
  nodelay(stdscr, FALSE);
  return kind != ERR;
}

// Waits until the keyboard has something or a signal came; true when it has something. The
// noted signals are blocked from the test of the note until the wait has begun, so that one
// arriving in between ends the wait instead of being missed.
bool WaitForInput() {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kNotedSignals) sigaddset(&block, sig);
  ::sigprocmask(SIG_BLOCK, &block, &old);
  int ready = 0;
  if (pendingSignal == 0) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    ready = ::ppoll(&input, 1, nullptr, &old);
  }
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  return ready > 0;
}

// After Esc: Alt+H arrives as Esc h; the rest of an escape sequence curses did not know is
// dropped; anything else is Esc, and the key after it is read next.
bool AfterEscape(KeyPress& key) {
  int kind;
  wint_t code;
  key = OrdinaryKey(kKeyEsc);
  if (!WaitingCode(kind, code)) return true;
  if (kind == OK && (code == L'h' || code == L'H')) {
    key = ExtendedKey(kScanAltH);
    return true;
  }
  if (kind == OK && (code == L'[' || code == L'O')) {
    bool control = code == L'[';
    while (WaitingCode(kind, code)) {
      if (kind != OK) break;
      if (!control || (code >= 0x40 && code <= 0x7E)) break;
    }
    return false;
  }
  if (kind == KEY_CODE_YES)
    ungetch(static_cast<int>(code));
  else
    unget_wch(static_cast<wchar_t>(code));
  return true;
}

// A typed character as its key pair; false when it has no CP437 glyph.
bool CharacterPair(wint_t c, KeyPress& key) {
  if (c == L'\r' || c == L'\n')
    key = OrdinaryKey(kKeyEnter);
  else if (c == 127 || c == 8)
    key = OrdinaryKey(kKeyBackspace);
  else if (c == 0)
    return false;
  else if (c < 0x80)
    key = OrdinaryKey(static_cast<Byte>(c));
  else if (KeyOfTypedSymbol(static_cast<char32_t>(c), key))
    return true;
  else {
    int b = cp437::FromUnicode(static_cast<char32_t>(c));
    if (b < 0) return false;
    key = OrdinaryKey(static_cast<Byte>(b));
  }
  return true;
}

// The next key from the terminal. With wait, the screen model is shown first and the wait lasts
// until a key comes (or an ending signal, which throws); without, only a key that is waiting
// already is taken, and false says there was none.
bool NextKey(KeyPress& key, bool wait) {
  int failures = 0;
  for (;;) {
    if (wait) Mirror();
    if (pendingSignal != 0) throw EndingSignal{pendingSignal};
    // A key curses holds already (the rest of an escape sequence) comes first; only then is
    // there a wait, one that a signal ends.
    int kind;
    wint_t code = 0;
    if (!WaitingCode(kind, code)) {
      if (!wait) return false;
      // Input that gives no key, again and again, is the end of input: the terminal has gone.
      if (WaitForInput() && ++failures >= 3) throw RunTimeError("the keyboard cannot be read");
      continue;
    }
    failures = 0;
    if (kind == KEY_CODE_YES) {
      if (code == KEY_RESIZE) {
        state.sentValid = false;
        clearok(curscr, TRUE);
        if (!wait) Mirror();
        continue;
      }
      if (FunctionKeyPair(code, key)) return true;
      continue;
    }
    if (code == 27) {
      if (AfterEscape(key)) return true;
      continue;
    }
    if (CharacterPair(code, key)) return true;
    beep();
  }
}

// Ctrl+S and Ctrl+Q reach the program as keys: with flow control on, Ctrl+S would stop the
// screen while the keys typed after it are still acted on. The modes saved before are given
// back on every way out.
void TurnOffFlowControl() {
  termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  def_prog_mode();  // so that curses keeps it when it takes the terminal back after a stop
}

void GiveBack() {
  if (state.screen == nullptr) return;
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kEndingSignals) sigaddset(&block, sig);
  ::sigprocmask(SIG_BLOCK, &block, &old);
  terminalHeld = 0;
  endwin();
  delscreen(state.screen);
  state.screen = nullptr;
  state.sentValid = false;
  state.typedAhead.clear();
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  RestoreSignalActions();
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

TerminalBackend::TerminalBackend(cp437::Glyphs glyphs) {
  if (state.screen != nullptr) throw RunTimeError("the terminal is already in use");
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw RunTimeError("standard input and output must be a terminal");
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      (size.ws_col < kMinColumns || size.ws_row < kMinRows))
    throw RunTimeError(SizeMessage(size.ws_col, size.ws_row));
  if (::tcgetattr(STDIN_FILENO, &savedModes) != 0)
    throw RunTimeError("cannot read the settings of the terminal");

  // The glyphs are drawn as Unicode characters, whatever the locale of the session.
  if (!setlocale(LC_CTYPE, "C.UTF-8") && !setlocale(LC_CTYPE, "en_US.UTF-8"))
    setlocale(LC_CTYPE, "");
  SaveSignalActions();
  use_env(FALSE);
  use_tioctl(TRUE);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
    RestoreSignalActions();
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') throw RunTimeError("the terminal type (TERM) is not set");
    throw RunTimeError(std::string("the terminal type \"") + term + "\" is not known");
  }
  if (COLS < kMinColumns || LINES < kMinRows) {
    std::string message = SizeMessage(COLS, LINES);
    endwin();
    delscreen(screen);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
    RestoreSignalActions();
    throw RunTimeError(message);
  }
  state.screen = screen;
  cbreak();  // not raw: Ctrl+C still interrupts
  TurnOffFlowControl();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(1);
  SetUpColours();
  state.glyphSet = glyphs;
  SetUpGlyphs();

  leaveLength = 0;
  AppendCapability("sgr0");
  AppendCapability("op");
  AppendCapability("cnorm");
  AppendCapability("rmkx");
  AppendCapability("rmcup");
  terminalHeld = 1;
  InstallSignalHandlers();
  if (!state.exitHookInstalled) {
    state.exitHookInstalled = true;
    std::atexit(RestoreAtExit);
    previousTerminate = std::set_terminate(RestoreAndTerminate);
  }
  state.sentValid = false;
}

TerminalBackend::~TerminalBackend() {
  GiveBack();
}

KeyPress TerminalBackend::ReadKey() {
  Mirror();
  if (pendingSignal != 0) throw EndingSignal{pendingSignal};
  if (!state.typedAhead.empty()) {
    const KeyPress key = state.typedAhead.front();
    state.typedAhead.pop_front();
    return key;
  }
  KeyPress key;
  NextKey(key, true);
  return key;
}

bool TerminalBackend::TakeWaitingKey(KeyPress key) {
  if (pendingSignal != 0) throw EndingSignal{pendingSignal};
  KeyPress typed;
  while (NextKey(typed, false)) state.typedAhead.push_back(typed);
  for (auto k = state.typedAhead.begin(); k != state.typedAhead.end(); ++k) {
    if (*k == key) {
      state.typedAhead.erase(k);
      return true;
    }
  }
  return false;
}

void TerminalBackend::Bell() {
  Mirror();
  beep();
}

void TerminalBackend::Refresh() {
  Mirror();
}

void RestoreTerminal() {
  GiveBack();
}

void EndByPendingSignal() {
  const int sig = pendingSignal;
  if (sig == 0) return;
  RaiseWithDefaultAction(sig);
}

}  // namespace console
