/*
 * Paints fixed lines of text on a cleared 40-column screen, placing them by their length or at a
 * set column, then holds them until a key is pressed and returns with the 40-column mode still
 * set.
 */
#include "app/title.hpp"

#include <string_view>

#include "console/screen.hpp"
#include "ui/writer.hpp"

namespace app {
namespace {

constexpr int kTitleColumns = 40;

// The title texts are the program's own: the title screen is shown before the message file is
// read.
constexpr std::string_view kInstitution = "The Turnstile Project";
constexpr std::string_view kLaboratory = "Laboratory for Teaching Logic";
constexpr std::string_view kSeriesFirst = "Exercises in";
constexpr std::string_view kSeriesSecond = "the Sequent Calculus";
constexpr std::string_view kProgramTitle = "Turnstile";
constexpr std::string_view kSubject = "CLASSICAL PREDICATE LOGIC";
constexpr std::string_view kAuthor = "by the Turnstile team";
constexpr std::string_view kPlaceAndYear = "Free software, 2026";

// Columns count from 1, and an odd blank goes to the right: the 9 letters of "Turnstile" leave 31,
// halved to 15, so column 16. The text must fit in 40 columns.
int CentredColumn(std::string_view text) {
  return (kTitleColumns - static_cast<int>(text.size())) / 2 + 1;
}

void WriteCentred(std::string_view text, int row) {
  console::GotoXY(CentredColumn(text), row);
  console::Write(text);
}

}  // namespace

void ShowTitle(int fg, int bg) {
  console::SetTextMode(kTitleColumns);
  console::TextColor(fg);
  console::TextBackground(bg);
  // Clearing comes after the colours are set, so that the whole screen takes on bg.
  console::ClrScr();
  WriteCentred(kInstitution, 2);
  WriteCentred(kLaboratory, 3);
  WriteCentred(kSeriesFirst, 9);
  WriteCentred(kSeriesSecond, 10);
  ui::WriteAt(base::Text<80>(kProgramTitle), CentredColumn(kProgramTitle), 11, 0, 0, bg);
  ui::WriteAt(base::Text<80>(kSubject), 9, 12, 0, 0, bg);
  // The two lines above are written in colour 0; fg is set again for the last two.
  console::TextColor(fg);
  WriteCentred(kAuthor, 14);
  WriteCentred(kPlaceAndYear, 24);
  ui::ReadKeyPair();
}

}  // namespace app
