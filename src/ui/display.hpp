// What the screen services share across the program: whether a task's tree is on the screen,
// and the work that the help viewer and the line editor
// call for from the subsystems built on top of them.
#pragma once

namespace ui {

struct DisplayState {
  /// True while a task's tree is on the screen: the help viewer then redraws it when it closes.
  bool TaskActive = false;
  /// Redraws the task's tree; installed by the program (the tree is drawn by a subsystem that
  /// builds on this one). Nothing while empty.
  void (*redrawTree)() = nullptr;
};

/// The one display state of the program.
extern DisplayState Display;

}  // namespace ui
