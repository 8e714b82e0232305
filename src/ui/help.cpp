/*
 * Loads the help file into fixed arrays of lines and page starts, and pages through them in the
 * rows below the message row. LoadHelp lets each line that begins with "==" open a page, and
 * ShowHelpPage draws from one page start up to the next, so the last page needs an entry after it
 * too. HelpViewer holds the page number and redraws only after it changes.
 */
#include "ui/help.hpp"

#include "base/message_numbers.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/screen.hpp"
#include "ui/messages.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace ui {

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

HelpPages::HelpPages() {
  for (int i = 1; i <= kHelpLineCount; ++i)
    lines[static_cast<size_t>(i)] = base::Text<65>("File with HELP not loaded");
  pageStart.fill(0);
  for (int i = 1; i <= kHelpPageSlots; ++i) pageStart[static_cast<size_t>(i)] = i;
  // Page i starts at line i, so this closes page 20 after its single line and every fresh page
  // shows one line of the default text.
  pageStart[kHelpPageSlots + 1] = kHelpPageSlots + 1;
}

void LoadHelp(HelpPages& help, const MessageTable& messages) {
  help = HelpPages{};
  const console::FileRead read =
      console::ReadRegularFileAt(console::ShippedFilePath(kHelpFileName), kLargestShippedFile);
  // A read that broke off ends in an exception; the other faults leave the choice to the user
  // below.
  if (read.fault == console::ReadFault::kReadError)
    throw console::IoError(std::string(kHelpFileName), read.reason);
  if (!read.Ok()) {
    // Something that is no file, or too large a one, is named, so that it can be put right.
    Text<80> shown = messages[msg::kHelpFileMissing] + kHelpFileName;
    if (read.fault == console::ReadFault::kNotAFile) shown += " (" + read.reason + ")";
    if (read.fault == console::ReadFault::kTooLarge) shown += " (larger than " + read.reason + ")";
    WriteAt(shown, 1, MessageRow, 0, kLightBlue, kBlack);
    KeyPress answer =
        AskChoice(messages[msg::kGoOnWithoutHelp], Text<80>("YJEN"), 0, 0, kLightBlue, kBlack);
    if (answer.ch == 'E' || answer.ch == 'N') throw console::ProgramExit{0};
    return;
  }
  std::vector<std::string> lines = console::SplitLines(read.contents);
  int j = 0;
  for (const std::string& line : lines) {
    // Tested before storing: with 100 lines kept, the 101st causes the report, while a file of
    // exactly 100 lines causes none.
    if (j == kHelpLineCount) {
      WriteAt(messages[msg::kHelpFileTooLong] + kHelpFileName, 1, MessageRow, 0, kLightBlue,
              kBlack);
      break;
    }
    if (IsPageHeading(line)) {
      if (help.pageCount == kMaxPages) break;  // the 20th page and what follows are not kept
      ++help.pageCount;
      help.pageStart[static_cast<size_t>(help.pageCount)] = j + 1;
    }
    ++j;
    help.lines[static_cast<size_t>(j)] = base::Text<65>(line);
  }
  // Ends the last page after the last line kept; with 100 lines the entry is 101. After a stop at
  // the 20th heading it ends page 19 just before that heading.
  help.pageStart[static_cast<size_t>(help.pageCount) + 1] = j + 1;
}

void ShowHelpPage(const HelpPages& help, int p) {
  console::TextColor(kWhite);
  console::TextBackground(kBlack);
  int row = kFirstHelpRow;
  const auto start = [&help](int page) { return help.pageStart[static_cast<size_t>(page)]; };
  for (int i = start(p); i < start(p + 1) && row <= kLastHelpRow; ++i, ++row) {
    console::GotoXY(kHelpColumn, row);
    console::Write(help.lines[static_cast<size_t>(i)]);
    if (console::WhereY() == row) console::ClrEol();  // a full-width line already reached column 80
  }
  // Wipes what a longer page left behind, the legend row included, so HelpViewer writes the legend
  // again after each redraw.
  for (; row <= kLegendRow; ++row) {
    console::GotoXY(kHelpColumn, row);
    console::ClrEol();
  }
}

void HelpViewer(const HelpPages& help, int p, const std::function<void()>& redrawTree) {
  int page = p;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      ShowHelpPage(help, page);
      redraw = false;
    }
    WriteAt(Text<80>(" <PgUp>  <PgDn>  <Esc>"), kHelpColumn, kLegendRow, 0, kYellow, kBrown);
    KeyPress k = ReadKeyPair();
    if (k.ch == console::kKeyEsc) break;
    if (!k.Extended()) {
      Beep();
    } else if (k.scan == console::kScanPgUp && page > 1) {
      // On page 1 PgUp fails the test above and falls through to the beep, as PgDn does on the
      // last page.
      --page;
      redraw = true;
    } else if (k.scan == console::kScanPgDn && page < help.pageCount) {
      ++page;
      redraw = true;
    } else {
      Beep();
    }
  }
  if (redrawTree)
    redrawTree();
  else
    ClearRows(kFirstHelpRow, kLegendRow, kLightGrey);
}

}  // namespace ui
