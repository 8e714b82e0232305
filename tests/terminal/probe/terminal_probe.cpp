// The terminal back end on its own, for the terminal tests: no message file, no program flow.
//
// It shows every key it reads as its pair on row 2 ("key 3: 0 72"), numbered so that a test can
// wait for each one. "~" followed by a letter asks for a test screen: g the 256 glyphs on rows
// 5 to 12 (32 bytes a row), c a row of coloured cells, t the 40-column mode, b the bell, p the
// keyboard polled for Esc as long work polls it (row 3 says "polling", then "esc taken"), q quit.
// Started with the argument "logic" it draws with the logic glyphs.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace {

void WriteAt(int x, int y, const std::string& text, int fg = 7, int bg = 0) {
  console::GotoXY(x, y);
  console::TextColor(fg);
  console::TextBackground(bg);
  console::Write(text);
}

void ShowGlyphs() {
  for (int row = 0; row < 8; ++row) {
    std::string bytes;
    for (int b = row * 32; b < row * 32 + 32; ++b) bytes += static_cast<char>(b);
    WriteAt(1, 5 + row, bytes);
  }
}

// One letter per cell: A red, B blue, C light blue, D yellow on brown, E blinking blue on light
// grey, F brown on brown, G white on black, H black on light grey, I dark grey on black.
void ShowColours() {
  struct Sample {
    char letter;
    int fg, bg;
  };
  const Sample samples[] = {{'A', 4, 0}, {'B', 1, 0},  {'C', 9, 0}, {'D', 14, 6}, {'E', 129, 7},
                            {'F', 6, 6}, {'G', 15, 0}, {'H', 0, 7}, {'I', 8, 0}};
  int x = 1;
  for (const Sample& s : samples) WriteAt(x++, 14, std::string(1, s.letter), s.fg, s.bg);
}

void ShowTitleMode() {
  console::SetTextMode(40);
  console::TextColor(1);
  console::TextBackground(7);
  console::ClrScr();
  WriteAt(1, 1, "Wide", 1, 7);
  WriteAt(37, 25, "end", 1, 7);
  console::GotoXY(5, 1);
}

// Busy like a long search, looking at the keyboard now and then until an Esc has been typed.
void PollForEscape() {
  WriteAt(1, 3, "polling  ");
  console::ActiveBackend().Refresh();
  while (!console::ActiveBackend().TakeWaitingKey(console::OrdinaryKey(console::kKeyEsc)))
    ::usleep(5000);
  WriteAt(1, 3, "esc taken");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const bool logic = argc > 1 && std::string(argv[1]) == "logic";
    console::TerminalBackend terminal(logic ? cp437::Glyphs::kLogic : cp437::Glyphs::kCodePage);
    console::SetBackend(&terminal);
    console::SetTextMode(80);
    WriteAt(1, 1, "probe ready");
    bool command = false;
    for (int n = 1;; ++n) {
      console::KeyPress k = console::ActiveBackend().ReadKey();
      WriteAt(1, 2,
              "key " + std::to_string(n) + ": " + std::to_string(k.ch) + " " +
                  std::to_string(k.scan) + "      ");
      if (command) {
        command = false;
        if (k.ch == 'g') ShowGlyphs();
        if (k.ch == 'c') ShowColours();
        if (k.ch == 't') ShowTitleMode();
        if (k.ch == 'b') console::ActiveBackend().Bell();
        if (k.ch == 'p') PollForEscape();
        if (k.ch == 'q') break;
      } else if (k.ch == '~') {
        command = true;
      }
    }
    console::SetBackend(nullptr);
    return 0;
  } catch (const console::EndingSignal&) {
    console::SetBackend(nullptr);
    console::RestoreTerminal();
    console::EndByPendingSignal();
    return 1;
  } catch (const console::RunTimeError& e) {
    console::SetBackend(nullptr);
    console::RestoreTerminal();
    std::fprintf(stderr, "terminal probe: %s\n", e.what());
    return 1;
  }
}
