// The teacher's LaTeX of a proof file: the stored proof checked as the program checks it before
// linking, then set with bussproofs on standard output.
#include "tasks/latex.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "commands.hpp"
#include "console/files.hpp"
#include "rules/definitions.hpp"
#include "tasks/grading.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/task_proofs.hpp"

namespace teacher {

const char* const kLatexHelp =
    R"(turnstile-teacher latex [--standalone] [--width CM] FILE.PRF
turnstile-teacher latex [--standalone] [--width CM] --task N FILE.RES|FILE.PRS

Writes the proof of a proof file (.PRF, as the command W of the student
program saves it) to standard output as LaTeX for the bussproofs package, one
prooftree environment per derivation. Each line carries the name of its rule
at its right; an axiom stands over a line named after it (Ax or A=), an open
sequent over a dashed line named "open". The notation is set as mathematics:
¬ \neg, & \land, v \lor, » \to, Å \forall, É \exists, ├ \vdash, and argument
lists in brackets as written, P[x,y].

A derivation is at most CM centimetres wide (--width, from 3 to 500, default
27: the text of the landscape A4 page of --standalone), its width reckoned from
the widths of its characters at 10 points. A tree that is wider is split: its
widest subproofs are set as derivations of their own, numbered (1), (2), ... at
the left of their last line and written before the tree; in the tree below,
such a subproof is its sequent under its number. For the text of a portrait A4
article of 10 points give --width 12; for 12 points, 10/12 of the text width.
Sequents side by side that are wider than the page cannot be split: a
derivation that stays too wide is named on standard error (exit status 0).

--standalone wraps the derivations into a whole document (article, landscape
A4, with the packages geometry and bussproofs) that pdflatex compiles. Without
it, the document that takes the output needs \usepackage{bussproofs}.

With --task N the proof is task N's in a student's proof archive: FILE.PRS
itself, or the archive beside the results file FILE.RES (NAME.PRS for
NAME.RES, in any case), where the program keeps the proof of every result it
records. "grade" tells whether it is the proof behind the recorded length.

The file is checked as the student program checks a file before linking it,
every step against all the rules: a file that is not well formed, or holds a
step the program would not have taken, is refused with its line on standard
error; so is an archive without a proof of the task.

Exit status: 0 when the proof was written, 1 when the file is not a well-formed
proof file, 2 when it cannot be read or the command line is not understood.
)";

namespace {


// A width in centimetres: digits, perhaps with a "." and decimals.
bool ReadCentimetres(const std::string& text, double& value) {
  // The size limit keeps the number small, and a point needs a digit on both sides: "5." and ".5"
  // are refused.
  if (text.empty() || text.size() > 8 || text.front() == '.' || text.back() == '.') return false;
  if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
  // The two searches agree when there is no point or just one, so "1.2.3" is refused.
  if (text.find('.') != text.rfind('.')) return false;
  // By hand rather than by strtod, whose decimal sign follows the locale.
  value = 0;
  // The place value of the latest decimal. For "12.5" the value goes 1, 12, then scale falls to
  // 0.1 and 5 * 0.1 makes it 12.5.
  double scale = 1;
  bool decimals = false;
  for (char c : text) {
    if (c == '.') {
      decimals = true;
    } else if (decimals) {
      scale /= 10;
      value += (c - '0') * scale;
    } else {
      value = value * 10 + (c - '0');
    }
  }
  // The value has been stored by now even if it is out of range, so a caller may use it only when
  // the answer is true.
  return value >= tasks::kLeastLatexWidth && value <= tasks::kLargestLatexWidth;
}

// A task number: digits, from 1 to 200.
bool ReadTaskNumber(const std::string& text, int& task) {
  // Three digits at most, all of them checked, so std::stoi below can neither throw nor overflow.
  // Leading zeros pass: "007" is task 7, while "000" is refused by the range test.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  task = std::stoi(text);
  return task >= 1 && task <= 200;
}

// Raises the ASCII letters only, whatever the locale, and leaves other bytes alone; Latex compares
// file extensions with it, so that ".prs" and ".Prs" both count as ".PRS".
std::string Folded(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Works in stages, each of which returns at its first failure: read the options, find the file,
// read it, check the proof, write it. Nothing goes to standard output before the last check has
// passed, so a refused file leaves no partial LaTeX behind.
int Latex(const std::vector<std::string>& args) {
  tasks::LatexLayout layout;
  std::string path;
  // 0 means that --task was not given; ReadTaskNumber accepts nothing below 1, so the two cases
  // cannot be confused.
  int task = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--standalone") {
      layout.standalone = true;
      continue;
    }
    // Both spellings are taken, "--width 12" and "--width=12"; rfind from position 0 only tests
    // whether the argument begins with the prefix, which is eight characters long.
    if (arg == "--width" || arg.rfind("--width=", 0) == 0) {
      // Stays empty when --width is the last argument, and ReadCentimetres then refuses it like
      // any other bad value.
      std::string value;
      if (arg != "--width")
        value = arg.substr(8);
      else if (i + 1 < args.size())
        value = args[++i];
      if (!ReadCentimetres(value, layout.width))
        return Usage("latex: --width takes centimetres from 3 to 500, not \"" + value + "\"");
      continue;
    }
    if (arg == "--task") {
      // Stepping i past the number keeps the loop from taking it for the file's path. A missing
      // number becomes an empty string, which ReadTaskNumber refuses.
      const std::string value = i + 1 < args.size() ? args[++i] : "";
      if (!ReadTaskNumber(value, task))
        return Usage("latex: --task takes a task number, not \"" + value + "\"");
      continue;
    }
    // A lone "-" is not an option here and goes on to be taken as a path.
    if (arg.size() > 1 && arg[0] == '-') return Usage("latex: unknown option \"" + arg + "\"");
    if (!path.empty()) return Usage("latex takes one proof file");
    path = arg;
  }
  if (path.empty()) return Usage("latex takes one proof file");

  // With --task, the archive of a results file holds the proof.
  std::string source = path;
  // An archive named directly is used as it is. With --task 5, "ANNA.prs" is read itself, while
  // "ANNA.RES" sends the search to the archive beside it.
  if (task > 0 && Folded(std::filesystem::path(path).extension().string()) != ".PRS") {
    std::vector<std::string> several;
    source = tasks::ArchiveBeside(path, several).string();
    // An empty path has two causes, and the list tells them apart: names in it mean that the
    // choice was ambiguous, none that no archive was found.
    if (source.empty()) {
      Complain(path + ": " +
               (several.empty() ? "no proof archive (.PRS) is beside it"
                                : "several proof archives differ only in case"));
      return 2;
    }
  }
  const size_t largest = task > 0 ? tasks::kLargestProofArchive : tasks::kLargestProofFile;
  const console::FileRead read = console::ReadRegularFileAt(source, largest);
  // Asked before the general test because the status differs: a file over the limit counts as not
  // being a proof file (1), other read faults as unreadable (2).
  if (read.fault == console::ReadFault::kTooLarge) {
    Complain(source +
             (task > 0 ? ": too large for a proof archive" : ": too large for a proof file"));
    return 1;
  }
  if (!read.Ok()) {
    Complain(source + ": cannot be read: " + read.Explanation());
    return 2;
  }
  const std::string& bytes = read.contents;
  tasks::StoredProof proof;
  tasks::ProofFileCheck check;
  if (task > 0) {
    const std::vector<tasks::TaskProof> entries = tasks::ReadTaskProofs(bytes);
    const tasks::TaskProof* entry = tasks::FindTaskProof(entries, task);
    if (!entry) {
      Complain(source + ": the archive holds no proof of task " + std::to_string(task));
      return 1;
    }
    // Copied out, since the entries go out of scope with this block while the proof is needed
    // until the end.
    proof = entry->proof;
    check = entry->check;
  } else {
    check = tasks::ReadStoredProof(bytes, 0, 1, proof);
  }
  // Each further check runs only while the earlier ones passed, so the first fault found is the
  // one reported. The order also matters for front(), which must not be called on a proof without
  // nodes.
  if (check.Ok() && !tasks::StoredSequentTakesApart(proof.nodes.front().text))
    check = tasks::ProofFileCheck{tasks::ProofFileFault::kBadSequent, 1};
  // Every step is checked against all the rules, of predicate logic with equality, since a
  // proof file may come from a task of any level.
  if (check.Ok())
    check = tasks::CheckStoredSteps(proof, rules::LanguageLevel::kEquality, formula::Arities{});
  // Faults of all the stages above arrive here, from reading the file to checking its steps, so
  // they share one message form with line and reason.
  if (!check.Ok()) {
    Complain(source + ": line " + std::to_string(check.line) + ": " +
             tasks::ProofFileFaultText(check.fault) +
             (task > 0 ? ": not a proof of Turnstile" : ": not a proof file of Turnstile"));
    return 1;
  }
  int tooWide = 0;
  std::cout << tasks::ProofAsLatex(proof, layout, &tooWide);
  // Goes out after the LaTeX and only as a message: the proof has been written in full, and the
  // status passed on below is still 0.
  if (tooWide > 0)
    Complain(source + ": " + std::to_string(tooWide) +
             (tooWide == 1 ? " derivation is" : " derivations are") +
             " wider than the page even when split, since sequents side by side are: give "
             "--width more centimetres");
  return Finish(0);
}

}  // namespace teacher
