// The help viewer: numbered pages of the help file "PREDHELP.eng", shown in the tree area.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "base/text.hpp"
#include "ui/messages.hpp"

namespace ui {

inline constexpr std::string_view kHelpFileName = "PREDHELP.eng";
inline constexpr int kHelpLineCount = 100;
inline constexpr int kHelpPageSlots = 20;

/// The pages of the help file. Fresh, every page shows "File with HELP not loaded" and there are
/// no pages.
struct HelpPages {
  HelpPages();
  /// Lines 1 to 100 of the help file (entry 0 unused).
  std::array<base::Text<65>, kHelpLineCount + 1> lines;
  /// First line of each page; the entry after the last page is one past its last line.
  std::array<int, kHelpPageSlots + 2> pageStart;
  /// Number of pages found in the help file.
  int pageCount = 0;
};

/// Reads the help file. A missing file is reported (with the messages) and the student decides
/// whether to go on without help (no ends the program); a file longer than 100 lines is cut
/// with a report.
void LoadHelp(HelpPages& help, const MessageTable& messages);
/// Draws page p in rows 11 to 22 from column 16, white on black.
void ShowHelpPage(const HelpPages& help, int p);
/// Shows page p and pages with PgUp and PgDn until Esc. The tree area is then given back: the
/// caller redraws the tree it had on the screen there (the redraw is the caller's), or, when it
/// passes none, the area is cleared.
void HelpViewer(const HelpPages& help, int p, const std::function<void()>& redrawTree = {});

}  // namespace ui
