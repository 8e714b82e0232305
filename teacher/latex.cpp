// The teacher's LaTeX of a proof file: the stored proof checked as the program checks it before
// linking, then set with bussproofs on standard output.
#include "tasks/latex.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "commands.hpp"
#include "console/files.hpp"
#include "rules/definitions.hpp"
#include "tasks/proof_file.hpp"

namespace teacher {

const char* const kLatexHelp = R"(turnstile-teacher latex [--standalone] [--width CM] FILE.PRF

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

The file is checked as the student program checks a file before linking it,
every step against all the rules: a file that is not well formed, or holds a
step the program would not have taken, is refused with its line on standard
error.

Exit status: 0 when the proof was written, 1 when the file is not a well-formed
proof file, 2 when it cannot be read or the command line is not understood.
)";

namespace {

std::string FaultText(tasks::ProofFileFault fault) {
  using tasks::ProofFileFault;
  switch (fault) {
    case ProofFileFault::kNone:
      return {};
    case ProofFileFault::kEndsEarly:
      return "the file ends before the last premise of its proof";
    case ProofFileFault::kLineTooLong:
      return "the line is longer than 80 characters";
    case ProofFileFault::kNoSequent:
      return "a sequent is missing";
    case ProofFileFault::kBadSequent:
      return "the sequent is not well formed";
    case ProofFileFault::kBadRuleName:
      return "the rule name is empty or longer than two characters";
    case ProofFileFault::kBadPremiseCount:
      return "the premise count is not a number from 0 to 3";
    case ProofFileFault::kRuleDoesNotFit:
      return "the premise count does not fit the rule name";
    case ProofFileFault::kTextAfterProof:
      return "text follows the end of the proof";
    case ProofFileFault::kTooDeep:
      return "the proof is deeper than the 40 levels of a tree";
    case ProofFileFault::kTooManyNodes:
      return "the proof has more sequents than a tree takes (" +
             std::to_string(tasks::kMaxTreeNodes) + ")";
    case ProofFileFault::kNotARuleStep:
      return "the step from this sequent is not one of the program's rules";
  }
  return {};
}

// A width in centimetres: digits, perhaps with a "." and decimals.
bool ReadCentimetres(const std::string& text, double& value) {
  if (text.empty() || text.size() > 8 || text.front() == '.' || text.back() == '.') return false;
  if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
  if (text.find('.') != text.rfind('.')) return false;
  // By hand rather than by strtod, whose decimal sign follows the locale.
  value = 0;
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
  return value >= tasks::kLeastLatexWidth && value <= tasks::kLargestLatexWidth;
}

}  // namespace

int Latex(const std::vector<std::string>& args) {
  tasks::LatexLayout layout;
  std::string path;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--standalone") {
      layout.standalone = true;
      continue;
    }
    if (arg == "--width" || arg.rfind("--width=", 0) == 0) {
      std::string value;
      if (arg != "--width")
        value = arg.substr(8);
      else if (i + 1 < args.size())
        value = args[++i];
      if (!ReadCentimetres(value, layout.width))
        return Usage("latex: --width takes centimetres from 3 to 500, not \"" + value + "\"");
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return Usage("latex: unknown option \"" + arg + "\"");
    if (!path.empty()) return Usage("latex takes one proof file");
    path = arg;
  }
  if (path.empty()) return Usage("latex takes one proof file");

  const console::FileRead read = console::ReadRegularFileAt(path, tasks::kLargestProofFile);
  if (read.fault == console::ReadFault::kTooLarge) {
    Complain(path + ": too large for a proof file");
    return 1;
  }
  if (!read.Ok()) {
    Complain(path + ": cannot be read: " + read.Explanation());
    return 2;
  }
  const std::string& bytes = read.contents;
  tasks::StoredProof proof;
  tasks::ProofFileCheck check = tasks::ReadStoredProof(bytes, 0, 1, proof);
  if (check.Ok() && !tasks::StoredSequentTakesApart(proof.nodes.front().text))
    check = tasks::ProofFileCheck{tasks::ProofFileFault::kBadSequent, 1};
  // Every step is checked against all the rules, of predicate logic with equality, since a
  // proof file may come from a task of any level.
  if (check.Ok())
    check = tasks::CheckStoredSteps(proof, rules::LanguageLevel::kEquality, formula::Arities{});
  if (!check.Ok()) {
    Complain(path + ": line " + std::to_string(check.line) + ": " + FaultText(check.fault) +
             ": not a proof file of Turnstile");
    return 1;
  }
  int tooWide = 0;
  std::cout << tasks::ProofAsLatex(proof, layout, &tooWide);
  if (tooWide > 0)
    Complain(path + ": " + std::to_string(tooWide) +
             (tooWide == 1 ? " derivation is" : " derivations are") +
             " wider than the page even when split, since sequents side by side are: give "
             "--width more centimetres");
  return Finish(0);
}

}  // namespace teacher
