// The archived proofs of a class as LaTeX documents for the teacher: one per student, or one per
// task with every student's proof of it.
#pragma once

#include <string>
#include <vector>

#include "tasks/grading.hpp"
#include "tasks/latex.hpp"

namespace tasks {

/// A whole document of a student's recorded tasks: for each, its goal, its recorded and
/// reference lengths and the archived proof, or why no proof is behind it. The layout's width
/// applies; it is always standalone.
std::string StudentProofsLatex(const GradedFile& file, const LatexLayout& layout);
/// A whole document of one task number: every graded file that records it, in order, with its
/// student, lengths and archived proof.
std::string TaskProofsLatex(const std::vector<GradedFile>& files, int task,
                            const LatexLayout& layout);

}  // namespace tasks
