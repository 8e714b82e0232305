// Finite models for the first-order search: a formula's truth value in every world of a fixed
// set, a world being a model of one or two elements (the predicate letters interpreted over it,
// "=" as identity) together with a value of every variable of the request.
//
// A sequent that fails in some world has a counter-model and so no proof: the search leaves it
// alone. That is sound whatever worlds are taken, so where the models of two elements are too
// many to take them all, a fixed sample of them is taken. A formula's values are a table of bits,
// one bit a world, 64 worlds a word; the variables' values run inside a model's block of worlds,
// so that a quantifier pairs the worlds that differ in its variable alone.
//
// Everything lives in the request's memory and goes with it.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

#include "base/text.hpp"
#include "reasoning/sequent_parts.hpp"

namespace reasoning {

/// A bit for each of the letters "a" to "z" (bit 0 for "a").
using VariableSet = std::uint32_t;
/// The bit of a variable letter in a VariableSet.
inline VariableSet VariableBit(Byte letter) {
  return letter >= 'a' && letter <= 'z' ? VariableSet{1} << (letter - 'a') : 0;
}

/// The worlds of one request and the tables of its formulas in them.
class FiniteModels {
 public:
  FiniteModels(SequentParts& parts, std::pmr::memory_resource* memory);

  /// Takes the worlds for the predicate letters of the goal text (with the numbers of arguments
  /// written there) and the variables given. Without worlds (too many variables for them) every
  /// sequent holds.
  void Prepare(const Text<80>& goal, VariableSet variables);
  bool HasWorlds() const { return words_ > 0; }

  /// Whether the sequent holds in every world: false when it has a counter-model there.
  bool Holds(AntecedentId a, FormulaId succedent);
  /// The antecedent formulas, equal ones up to parentheses counted once, without which the
  /// sequent fails in some world: how many are equations, and how many are other formulas.
  void CountNecessary(AntecedentId a, FormulaId succedent, int& equations, int& others);

  /// What the tables take when they grow next: twice what they have room for.
  std::size_t GrowthBytes() const {
    return 2 * (tableWords_.capacity() * sizeof(std::uint64_t) +
                (formulaTable_.capacity() + antecedentTable_.capacity()) * sizeof(std::uint32_t));
  }

 private:
  struct Predicate {
    Byte letter = 0;
    int arity = 0;
    /// The first bit of its interpretation in a model of one element, and of two.
    int offsetOne = 0, offsetTwo = 0;
  };

  const std::uint64_t* TableOf(FormulaId f);
  const std::uint64_t* ConjunctionOf(AntecedentId a, std::uint64_t* scratch);
  void AtomTable(FormulaId s, std::uint64_t* out) const;
  bool Interpretation(int model, int bit) const;
  int PredicateOf(Byte letter, int arity) const;

  SequentParts& parts_;
  std::vector<Predicate> predicates_;
  /// Each variable's place in the assignment, -1 for the variables not taken.
  int variablePlace_[26];
  int variableCount_ = 0;
  /// The models: one element or two, and their interpretations, wordsPerModel_ words each.
  std::pmr::vector<std::uint8_t> modelSize_;
  std::pmr::vector<std::uint64_t> modelBits_;
  int wordsPerModel_ = 1;
  /// Words of a table: models x 2^variables worlds, 0 without worlds.
  int words_ = 0;
  /// The tables, and where each formula's and antecedent's table starts.
  std::pmr::vector<std::uint64_t> tableWords_;
  std::pmr::vector<std::uint32_t> formulaTable_;
  std::pmr::vector<std::uint32_t> antecedentTable_;
};

}  // namespace reasoning
