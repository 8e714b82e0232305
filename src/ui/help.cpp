#include "ui/help.hpp"

#include "base/message_numbers.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/screen.hpp"
#include "ui/display.hpp"
#include "ui/messages.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace ui {

std::array<base::Text<65>, kHelpLineCount + 1> HelpLines;
std::array<int, kHelpPageSlots + 2> PageStart;
int PageCount = 0;

namespace {

constexpr int kFirstHelpRow = 11;
constexpr int kLegendRow = 23;
constexpr int kHelpColumn = 16;
// A page holds the rows above the legend; a longer page is cut there.
constexpr int kLastHelpRow = kLegendRow - 1;
// PageStart holds entries 1 to 20 and the entry after the last page must fit, so 19 pages.
constexpr int kMaxPages = kHelpPageSlots - 1;

bool IsPageHeading(const std::string& line) {
  return line.size() >= 2 && line[0] == '=' && line[1] == '=';
}

}  // namespace

void SetDefaultHelp() {
  for (int i = 1; i <= kHelpLineCount; ++i)
    HelpLines[i] = base::Text<65>("File with HELP not loaded");
  PageStart.fill(0);
  for (int i = 1; i <= kHelpPageSlots; ++i) PageStart[i] = i;
  PageStart[kHelpPageSlots + 1] = kHelpPageSlots + 1;
  PageCount = 0;
}

void LoadHelp() {
  SetDefaultHelp();
  std::string contents;
  if (!console::ReadWholeFileAt(console::ShippedFilePath(kHelpFileName), contents)) {
    WriteAt(Message(msg::kHelpFileMissing) + kHelpFileName, 1, MessageRow, 0, kLightBlue, kBlack);
    KeyPress answer =
        AskChoice(Message(msg::kGoOnWithoutHelp), Text<80>("YJEN"), 0, 0, kLightBlue, kBlack);
    if (answer.ch == 'E' || answer.ch == 'N') throw console::ProgramExit{0};
    return;
  }
  std::vector<std::string> lines = console::SplitLines(contents);
  int j = 0;
  for (const std::string& line : lines) {
    if (j == kHelpLineCount) {
      WriteAt(Message(msg::kHelpFileTooLong) + kHelpFileName, 1, MessageRow, 0, kLightBlue, kBlack);
      break;
    }
    if (IsPageHeading(line)) {
      if (PageCount == kMaxPages) break;  // the 20th page and what follows are not kept
      ++PageCount;
      PageStart[PageCount] = j + 1;
    }
    ++j;
    HelpLines[j] = base::Text<65>(line);
  }
  PageStart[PageCount + 1] = j + 1;
}

void ShowHelpPage(int p) {
  console::TextColor(kWhite);
  console::TextBackground(kBlack);
  int row = kFirstHelpRow;
  for (int i = PageStart[p]; i < PageStart[p + 1] && row <= kLastHelpRow; ++i, ++row) {
    console::GotoXY(kHelpColumn, row);
    console::Write(HelpLines[i]);
    if (console::WhereY() == row) console::ClrEol();  // a full-width line already reached column 80
  }
  for (; row <= kLegendRow; ++row) {
    console::GotoXY(kHelpColumn, row);
    console::ClrEol();
  }
}

void HelpViewer(int p) {
  int page = p;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      ShowHelpPage(page);
      redraw = false;
    }
    WriteAt(Text<80>(" <PgUp>  <PgDn>  <Esc>"), kHelpColumn, kLegendRow, 0, kYellow, kBrown);
    KeyPress k = ReadKeyPair();
    if (k.ch == console::kKeyEsc) break;
    if (!k.Extended()) {
      Beep();
    } else if (k.scan == console::kScanPgUp && page > 1) {
      --page;
      redraw = true;
    } else if (k.scan == console::kScanPgDn && page < PageCount) {
      ++page;
      redraw = true;
    } else {
      Beep();
    }
  }
  if (Display.TaskActive) {
    if (Display.redrawTree) Display.redrawTree();
  } else {
    ClearRows(kFirstHelpRow, kLegendRow, kLightGrey);
  }
}

}  // namespace ui
