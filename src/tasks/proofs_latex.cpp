/*
 * Builds two LaTeX documents from graded results: the recorded tasks of one file, or one task
 * across the graded files. Both start and end the document themselves and share TaskBody for what
 * stands under a heading. Tasks not marked as recorded are left out.
 */
#include "tasks/proofs_latex.hpp"

#include "base/cp437.hpp"

namespace tasks {
namespace {

std::string Lengths(const GradedTask& t) {
  std::string out = "Recorded length " + std::to_string(t.recordedLength);
  if (t.hasReference) out += ", reference length " + std::to_string(t.referenceLength);
  return out + ".";
}

// A task's lengths, then its archived proof, or why there is none behind the recorded length.
std::string TaskBody(const GradedTask& t, const GradedFile& file, const LatexLayout& layout) {
  std::string out = Lengths(t) + "\n";
  // A reason does not replace the proof: when the task also has nodes, both are printed. It does
  // take precedence over the note that proofs are not kept.
  if (!t.noProof.empty())
    out += "\\emph{No proof behind it: " + LatexText(t.noProof) + ".}\n";
  else if (file.proofs == ProofsKept::kNotKept)
    out += "\\emph{Proofs not kept.}\n";
  if (!t.proof.nodes.empty()) {
    // The caller has already started the document, so the proof is set with a copy of the layout
    // that has standalone off.
    LatexLayout body = layout;
    body.standalone = false;
    out += "\n" + ProofAsLatex(t.proof, body);
  }
  return out + "\n";
}

std::string StudentHeading(const GradedFile& file) {
  return LatexText(cp437::ToUtf8(file.student)) + " (" + LatexText(file.name) + ")";
}

}  // namespace

std::string StudentProofsLatex(const GradedFile& file, const LatexLayout& layout) {
  std::string out = LatexDocumentStart();
  out += "\\section*{" + StudentHeading(file) + "}\n";
  if (file.scored) out += LatexText(file.scoreLine) + ", ";
  // The total counts every task of the file, while the loop below skips those not recorded.
  out += std::to_string(file.solved) + " of " + std::to_string(file.tasks.size()) +
         " tasks solved, " + std::to_string(file.errors) +
         (file.errors == 1 ? " error.\n\n" : " errors.\n\n");
  bool any = false;
  for (const GradedTask& t : file.tasks) {
    if (!t.recorded) continue;
    any = true;
    out += "\\subsection*{Task " + std::to_string(t.taskNumber) + ": $" + LatexSequent(t.goal) +
           "$" + "}\n" + TaskBody(t, file, layout);
  }
  if (!any) out += "No task is recorded as solved.\n";
  return out + LatexDocumentEnd();
}

std::string TaskProofsLatex(const std::vector<GradedFile>& files, int task,
                            const LatexLayout& layout) {
  std::string out = LatexDocumentStart();
  out += "\\section*{Task " + std::to_string(task) + "}\n";
  for (const GradedFile& file : files) {
    if (file.status != FileStatus::kGraded) continue;
    for (const GradedTask& t : file.tasks) {
      if (t.taskNumber != task || !t.recorded) continue;
      out += "\\subsection*{" + StudentHeading(file) + ": $" + LatexSequent(t.goal) + "$}\n" +
             TaskBody(t, file, layout);
      // The first recorded entry with this number ends the search, so a file gives at most one
      // subsection.
      break;
    }
  }
  return out + LatexDocumentEnd();
}

}  // namespace tasks
