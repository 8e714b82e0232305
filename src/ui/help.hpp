// The help viewer: numbered pages of the help file "PREDHELP.eng", shown in the tree area.
#pragma once

#include <array>
#include <string_view>

#include "base/text.hpp"

namespace ui {

inline constexpr std::string_view kHelpFileName = "PREDHELP.eng";
inline constexpr int kHelpLineCount = 100;
inline constexpr int kHelpPageSlots = 20;

/// Lines 1 to 100 of the help file (entry 0 unused).
extern std::array<base::Text<65>, kHelpLineCount + 1> HelpLines;
/// First line of each page; the entry after the last page is one past its last line.
extern std::array<int, kHelpPageSlots + 2> PageStart;
/// Number of pages found in the help file.
extern int PageCount;

/// Every page shows "File with HELP not loaded"; no pages.
void SetDefaultHelp();
/// Reads the help file. A missing file is reported and the student decides whether to go on
/// without help (no ends the program); a file longer than 100 lines is cut with a report.
void LoadHelp();
/// Draws page p in rows 11 to 22 from column 16, white on black.
void ShowHelpPage(int p);
/// Shows page p and pages with PgUp and PgDn until Esc; then redraws the tree (during a task)
/// or clears the tree area.
void HelpViewer(int p);

}  // namespace ui
