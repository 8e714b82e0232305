// Proofs as the prover's searches find them: the rule steps a student would take, each
// sequent with its rule, the formula the rule was given and its premises. They are built step
// by step with the rule definitions (ProofBuilder), and the proof the level-by-level search
// found is written out the same way, its derived closures as the steps they stand for.
#pragma once

#include <initializer_list>
#include <vector>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "reasoning/sequent_parts.hpp"
#include "rules/definitions.hpp"

namespace reasoning {

struct Search;

/// One sequent of a proof: its text, the name of the rule applied to it ("Ax", "A=", a rule's
/// name, "**" for a sequent left open), the rule's kind (None for an axiom or an open sequent),
/// the formula the rule was given ("»-", "├¬", and A[a] of R=), the term of Å├ and ├É and the
/// terms a and b of R=, and its premises (indices of steps).
struct FoundStep {
  Text<80> sequent;
  Text<2> ruleName;
  rules::RuleKind kind = rules::RuleKind::None;
  Text<80> parameter;
  Byte term = ' ', termA = ' ', termB = ' ';
  int premiseCount = 0;
  int premise[2] = {0, 0};
};

/// A proof as the steps a student takes, the goal first and every step before its premises;
/// empty when none was found.
struct FoundProof {
  std::vector<FoundStep> steps;
  int Length() const { return static_cast<int>(steps.size()); }
  bool Empty() const { return steps.empty(); }
};

/// Builds a proof step by step over the numbered sequents of a request. Every step's premises
/// come from the rule's definition; a step whose sequent or premises would pass 80 characters,
/// or a leaf that is no axiom, marks the proof as failed.
class ProofBuilder {
 public:
  /// At most mostSteps steps; more fail.
  ProofBuilder(SequentParts& parts, const formula::Arities& arities, int mostSteps = 20000);

  /// The rule applied to the conclusion with its parameter (the formula A of "»-" or B of "├¬",
  /// else kEmptyFormula): the step's number, and its premises in premises.
  int Apply(rules::RuleKind kind, Premise conclusion, FormulaId parameter, Premise (&premises)[2]);
  /// S~ moving the antecedent formula at place (from 0) to the end: the step's number, and its
  /// premise.
  int Exchange(Premise conclusion, int place, Premise& premise);
  /// An axiom closing the sequent.
  int Leaf(Premise sequent);
  /// Hangs the premises' steps (in order) above a step.
  void Hang(int step, std::initializer_list<int> premises);
  /// Whether a step failed: a line too long, a leaf that is no axiom, too many steps.
  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }
  /// The proof from the step given as its goal, in pre-order; empty when a step failed.
  FoundProof Finish(int root) const;

  SequentParts& parts;
  const formula::Arities& arities;

 private:
  int NewStep(Premise sequent, const Text<2>& name, rules::RuleKind kind);
  FoundProof proof_;
  int mostSteps_;
  bool failed_ = false;
};

/// The proof the level-by-level search found (its goal proved): the steps of its applications,
/// an exchange in front of a left rule that moved its formula, and the derived closures written
/// out as the steps they stand for ("S3" as ¬- and ├¬ with the letter, "S2" as ├¬, "S7" as the
/// eight sequents of the excluded middle). Empty when one of those steps would pass a line.
FoundProof ProofOfSearch(Search& s);

}  // namespace reasoning
