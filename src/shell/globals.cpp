/*
 * Gives the shell's shared variables their storage and their starting values. ResetShellGlobals
 * assigns the same values again, so a repeated run in one process begins like the first; a changed
 * default has to be changed in both places.
 */
#include "shell/globals.hpp"

namespace shell {

tree::ProofNode* Root = nullptr;
tree::ProofNode* Current = nullptr;
int CurrentX = 0, CurrentY = 0;
tree::ProofNode* ViewBase = nullptr;
int ViewBaseX = 0, ViewBaseY = 0, ViewDepthLimit = 0;
int StepCount = 0;
int ErrorCount = 0;
bool TaskActive = false;
bool UnprovableFlag = false;
bool TeacherHelpUsed = false;
int LanguageLevel = 2;
int TaskNumber = 0;
bool HasReference = false;
int ReferenceLength = 0;
console::Text<3> ReferenceText;
bool CommandOk = true;
console::KeyPress LastKey, WaitKey;

void ResetShellGlobals() {
  // The pointers are dropped without freeing; TaskLoop gives nodes back through
  // tree::ReleaseTaskNodes.
  Root = Current = ViewBase = nullptr;
  CurrentX = CurrentY = ViewBaseX = ViewBaseY = ViewDepthLimit = 0;
  StepCount = ErrorCount = 0;
  TaskActive = UnprovableFlag = TeacherHelpUsed = false;
  LanguageLevel = 2;
  TaskNumber = 0;
  HasReference = false;
  ReferenceLength = 0;
  ReferenceText = console::Text<3>();
  CommandOk = true;
  LastKey = WaitKey = console::KeyPress{};
}

}  // namespace shell
