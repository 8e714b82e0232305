// The teacher's LaTeX of a proof file: the stored proof checked as the program checks it before
// linking, then set with bussproofs on standard output.
#include "tasks/latex.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.hpp"
#include "tasks/proof_file.hpp"

namespace teacher {

const char* const kLatexHelp = R"(turnstile-teacher latex [--standalone] [--width N] FILE.PRF

Writes the proof of a proof file (.PRF, as the command W of the student
program saves it) to standard output as LaTeX for the bussproofs package, one
prooftree environment per derivation. Each line carries the name of its rule
at its right; an axiom stands over a line named after it (Ax or A=), an open
sequent over a dashed line named "open". The notation is set as mathematics:
¬ \neg, & \land, v \lor, » \to, Å \forall, É \exists, ├ \vdash, and argument
lists in brackets as written, P[x,y].

A derivation is at most N characters wide (--width, at least 20, default 80):
a sequent counts its characters, or those of its premises side by side with
three between neighbours when they are wider, and three more for its rule
name. A tree that is wider is split: its widest subproofs are set as
derivations of their own, numbered (1), (2), ... at the left of their last
line and written before the tree; in the tree below, such a subproof is its
sequent under its number. The default suits the landscape A4 page of
--standalone; for the text of a portrait A4 article (10 points) try --width 36.
A single sequent wider than the page is not split.

--standalone wraps the derivations into a whole document (article, landscape
A4, with the packages geometry and bussproofs) that pdflatex compiles. Without
it, the document that takes the output needs \usepackage{bussproofs}.

The file is checked as the student program checks a file before linking it: a
file that is not well formed is refused with its line on standard error.

Exit status: 0 when the proof was written, 1 when the file is not a well-formed
proof file, 2 when it cannot be read or the command line is not understood.
)";

namespace {

// A proof file of the largest tree the program takes is far smaller than this.
constexpr size_t kLargestProofFile = 1 << 20;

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
  }
  return {};
}

// A whole positive number, at most 100000.
bool ReadNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value > 0 && value <= 100000;
}

}  // namespace

int Latex(const std::vector<std::string>& args) {
  tasks::LatexLayout layout;
  struct NumberOption {
    std::string name;
    int least;
    int* value;
  };
  const NumberOption options[] = {{"--width", tasks::kLeastLatexWidth, &layout.width}};
  std::string path;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--standalone") {
      layout.standalone = true;
      continue;
    }
    const NumberOption* option = nullptr;
    std::string value;
    for (const NumberOption& o : options) {
      if (arg == o.name) {
        if (i + 1 == args.size()) return Usage("latex: " + o.name + " needs a number");
        value = args[++i];
      } else if (arg.rfind(o.name + "=", 0) == 0) {
        value = arg.substr(o.name.size() + 1);
      } else {
        continue;
      }
      option = &o;
      break;
    }
    if (option) {
      if (!ReadNumber(value, *option->value) || *option->value < option->least)
        return Usage("latex: " + option->name + " takes a number from " +
                     std::to_string(option->least) + ", not \"" + value + "\"");
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return Usage("latex: unknown option \"" + arg + "\"");
    if (!path.empty()) return Usage("latex takes one proof file");
    path = arg;
  }
  if (path.empty()) return Usage("latex takes one proof file");

  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in.is_open() || std::filesystem::is_directory(path, ec)) {
    Complain(path + ": cannot be read: " + (in.is_open() ? "is a folder" : std::strerror(errno)));
    return 2;
  }
  std::string bytes(kLargestProofFile + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    Complain(path + ": read error");
    return 2;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kLargestProofFile) {
    Complain(path + ": too large for a proof file");
    return 1;
  }
  tasks::StoredProof proof;
  tasks::ProofFileCheck check = tasks::ReadStoredProof(bytes, 0, 1, proof);
  if (check.Ok() && !tasks::StoredSequentTakesApart(proof.nodes.front().text))
    check = tasks::ProofFileCheck{tasks::ProofFileFault::kBadSequent, 1};
  if (!check.Ok()) {
    Complain(path + ": line " + std::to_string(check.line) + ": " + FaultText(check.fault) +
             ": not a proof file of Turnstile");
    return 1;
  }
  std::cout << tasks::ProofAsLatex(proof, layout);
  return Finish(0);
}

}  // namespace teacher
