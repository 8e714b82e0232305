// The state of one run of the program: what every screen and command works with, in one object
// that the program owns and passes to the code that needs it, and that a test builds fresh.
#pragma once

#include "hints/hints.hpp"
#include "menu/menu.hpp"
#include "menu/rule_table.hpp"
#include "session/work.hpp"
#include "tree/history.hpp"
#include "tree/node.hpp"
#include "ui/texts.hpp"

namespace session {

struct Session {
  /// The message table and the help pages, loaded at start-up.
  ui::Texts texts;
  /// The student's work: the task list, the task in hand, the errors and the score.
  WorkState work;
  /// The proof of the task in hand, its view on the screen and its language (the arities).
  tree::ProofState proof;
  /// The changes of the proof since the task started, to undo and redo.
  tree::ProofHistory history;
  /// The rules of the task's language level, as the rule area shows them.
  menu::RuleTableData rules;
  /// The rule step on the screen: the highlighted rule, what the dialogue supplied, and whether
  /// the dialogue wrote over the rule area.
  menu::RuleApplication application;
  /// The limits of the built-in teacher's searches.
  hints::HintState hints;
  /// A task's tree is on the screen: from the start of its proof until the next task is chosen.
  bool taskActive = false;
  /// The file of kept trees beside the results file can be used: the task's tree in progress is
  /// kept there. Looked at afresh whenever a task is chosen.
  bool keepTrees = false;
  /// A notice of the command just done (a file written, a printout handed over): it stays on the
  /// message row until the next key, which is then taken as a command. Empty when there is none.
  base::Text<80> notice;

  /// What a request to the prover about the task works with.
  hints::HintContext Hinting() const { return {texts.messages, rules.level, proof.arities, hints}; }
};

}  // namespace session
