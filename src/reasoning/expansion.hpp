// Expanding one search node: which rules are applied to it, in a fixed order, with a filter that
// asks whether the sequent's truth depends on a formula's inner structure, and the walks that
// propose the formulas of "├¬" and "»-".
//
// The rules are the propositional rules of the connectives and ¬- (rules/definitions.hpp), their
// premises built from their definitions (rules/patterns.hpp). &├, ├», ├v (first, then second
// disjunct), v├ and ├& are tried in this order and the first that adds a node is the only one
// applied; otherwise "├¬" (with "¬-" and the excluded middles of the letters as fallback) and
// then "»-" are tried with every formula their walks propose.
//
// The succedent is read without its enclosing parentheses wherever its main connective is asked
// or it is compared with a formula, so that a goal written ├(A»B) is searched like ├A»B.
#pragma once

#include "reasoning/search.hpp"

namespace reasoning {

/// Applies rules to the expanded node, whose sequent is the search sequent.
void ExpandNode(Search& s);
/// Tries "├¬" with the formulas its walks propose, and "¬-" or the letters' excluded middles
/// when none adds a node.
void NegationFamily(Search& s);
/// Tries "»-" with every A of an implication A»D that the walk over the antecedent finds, D
/// the succedent; a candidate whose first premise is not valid is dropped with a notice.
void ModusPonensCandidates(Search& s, FormulaId succedent, AntecedentId antecedent);
/// Whether the rule being tried is worth applying to the search sequent; for a left rule it
/// chooses the principal formula and moves it to the end of the antecedent.
bool RuleWorthTrying(Search& s);
/// Builds the premises of the rule being tried (the search variables' triedRule) from its
/// definition and adds them as one application; a premise longer than 80 characters drops the
/// application with a notice.
void BuildApplication(Search& s);

}  // namespace reasoning
