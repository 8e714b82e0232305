// The title screen, shown in the 40-column mode before anything else is loaded.
#pragma once

namespace app {

/// Draws the title screen in the 40-column mode in fg on bg and waits for one key. The caller
/// then switches to the 80-column mode.
void ShowTitle(int fg, int bg);

}  // namespace app
