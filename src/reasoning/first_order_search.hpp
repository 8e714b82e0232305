// The shortest proof of a sequent of predicate logic, with or without equality: the cost-bounded
// search (cost_search.hpp) over the rule steps a student can take in such a task.
//
// The steps: the rules of the connectives, ¬- and »-; Å├ and ├É with a term, which is one of the
// sequent's variables or one variable that occurs nowhere in the goal; ├Å and É├ on the
// quantified variable itself, where it is not free in the sequent (the calculus renames none);
// R= at the level with equality, with an equation of the antecedent read either way round and b
// put for one or more of its free occurrences in the succedent; weakening, and the exchange that
// brings a formula to the end for its left rule or for weakening (a formula in which a variable
// is free that an eigenvariable step needs free of it). The formulas of "»-" and "├¬" are drawn
// from the subformulas of the goal, their instances with the goal's variables and the new one,
// and the negations of these. Each premise is built as the rule step builds it, with the rule's
// tests of its term and eigenvariable, and must fit on a line of 80 characters.
//
// A sequent false in a model of one or two elements has no proof and is not searched; each
// antecedent formula without which the sequent is false in such a model closes a leaf of its
// own (equations together at least one). The proof found is one with the fewest sequents among
// these steps: none of them is shorter.
#pragma once

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/found_proof.hpp"
#include "reasoning/sequent_parts.hpp"
#include "reasoning/shortest_search.hpp"
#include "rules/definitions.hpp"

namespace reasoning {

/// Whether the text is a sequent the first-order search takes apart: one "├", a succedent, and
/// antecedent formulas made of atoms (a predicate letter, with "[" variables "]" or without, or
/// an equation of two variables), "¬", quantifiers with their variable, the two-place connectives
/// and parentheses.
bool IsFirstOrderSequent(const Text<80>& sequent);

/// The language level a sequent shows: with equality when it holds "=", predicate logic when it
/// holds "[" or a quantifier, else propositional.
rules::LanguageLevel SequentLevel(const Text<80>& sequent);

/// Searches the proof of a first-order goal (its text, and taken apart) with the fewest
/// sequents, with the rules of the level and its first step as asked.
ShortestAnswer FindFirstOrderProof(SequentParts& parts, const Text<80>& goalText, Premise goal,
                                   FirstStep first, rules::LanguageLevel level,
                                   const formula::Arities& arities, const SearchLimits& limits);

/// Whether every step of a proof is one the program takes in a task of the level and arities
/// (rules::IsRuleStep): a proof with another step is never given.
bool EveryStepTaken(const FoundProof& proof, rules::LanguageLevel level,
                    const formula::Arities& arities);

}  // namespace reasoning
