// Copies among the results files of a class: files, archives and proofs that are the same
// between students, and proofs of the same shape.
//
// Shortest proofs of a task often agree, so agreement is only told where it says something: a
// proof no longer than the task's expected length (its reference length, or without one the
// shortest proof of it in the class) is no sign of a copy, nor are results files that record
// nothing but such proofs and no error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tasks/grading.hpp"

namespace tasks {

/// Two files of the class that are alike, and how ("the same file", "the same proof of task 5").
struct Likeness {
  /// Indexes into the files, first < second.
  std::size_t first = 0, second = 0;
  std::vector<std::string> ways;
};

/// The pairs of graded files that are alike, in the order of the files.
std::vector<Likeness> FindLikenesses(const std::vector<GradedFile>& files);

/// How a pair is alike, in one text: the ways joined by ", ".
std::string LikenessText(const Likeness& likeness);

}  // namespace tasks
