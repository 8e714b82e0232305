// Counter-models of first-order sequents: a model of a few elements, the predicate letters
// interpreted over it and "=" as identity, with a value for each free variable, in which every
// antecedent formula holds and the succedent does not. The teacher's check shows one for a goal
// that is not valid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.hpp"

namespace reasoning {

using base::Byte;
using base::Text;

/// What the search for a counter-model found.
struct CounterModel {
  bool found = false;
  /// The number of elements (1 to 3), named 1, 2, 3.
  int elements = 0;
  /// Each predicate letter of the sequent with its number of arguments and the tuples (of
  /// elements from 1) where it holds, in the order of the letters.
  struct Relation {
    Byte letter = 0;
    int arity = 0;
    std::vector<std::vector<int>> tuples;
  };
  std::vector<Relation> relations;
  /// Each variable free in the sequent with its element, in alphabetical order.
  std::vector<std::pair<Byte, int>> values;
  /// When none was found: the most elements up to which every model was tried (models of more
  /// elements than that were too many to try).
  int searchedUpTo = 0;
};

/// Searches a counter-model of the sequent with at most mostElements elements, the fewest
/// first. The sequent must be one the first-order search takes apart (IsFirstOrderSequent).
CounterModel FindCounterModel(const Text<80>& sequent, int mostElements = 3);

/// The model in one line: "domain {1,2}; P={1}; R={(1,2)}; A=1; x=1" (a letter without
/// arguments is 1 or 0).
std::string DescribeCounterModel(const CounterModel& model);

}  // namespace reasoning
