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
  /// The built-in teacher's F10: asks about the current node in a request mode (1 the next rule,
  /// or the kind of the rule whose formula is being typed); installed by the program. Nothing
  /// while empty.
  void (*askTeacher)(int mode) = nullptr;
};

/// The one display state of the program.
extern DisplayState Display;

}  // namespace ui
