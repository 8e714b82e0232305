#include "tasks/latex.hpp"

#include <algorithm>
#include <vector>

#include "console/cp437.hpp"

namespace tasks {
namespace {

// A rule name beside its line counts this much, and so does the gap between two premises.
constexpr int kLabelWidth = 3;
constexpr int kGapWidth = 3;
// The number "(12)" over the sequent of a subproof set apart.
constexpr int kReferenceWidth = 4;

const Text<2> kOpenRule("**");

// The LaTeX of one byte of a sequent.
std::string SequentSymbol(Byte c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z' && c != cp437::kOr) || (c >= '0' && c <= '9'))
    return std::string(1, static_cast<char>(c));
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case ',':
    case '=':
      return std::string(1, static_cast<char>(c));
    case cp437::kOr:
      return " \\lor ";
    case cp437::kAnd:
      return " \\land ";
    case cp437::kImplies:
      return " \\to ";
    case cp437::kTurnstile:
      return " \\vdash ";
    case cp437::kNot:
      return "\\neg ";
    case cp437::kForAll:
      return "\\forall ";
    case cp437::kExists:
      return "\\exists ";
    case cp437::kGamma:
      return "\\Gamma ";
    case cp437::kDelta:
      return "\\Delta ";
    case ' ':
      return "";
    default:
      return "\\mbox{?}";
  }
}

// Blanks that the symbols brought in twice, or at the ends, go.
std::string Tidy(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The derivations a proof is set in: which subproofs are set apart, and in what order.
struct Layout {
  const StoredProof& proof;
  const LatexLayout& limits;
  std::vector<std::vector<int>> premises;
  std::vector<int> width;
  // The number of the derivation a node's subproof is set apart as, 0 when it is not.
  std::vector<int> part;
  std::vector<int> parts;

  Layout(const StoredProof& p, const LatexLayout& l)
      : proof(p), limits(l), premises(p.nodes.size()), width(p.nodes.size()), part(p.nodes.size()) {
    size_t next = 0;
    if (!proof.nodes.empty()) Link(next);
    if (!proof.nodes.empty()) Fit(0);
  }

  // The premises of the node at next, and of theirs, from the nodes in pre-order.
  int Link(size_t& next) {
    const int node = static_cast<int>(next++);
    for (int k = 0; k < proof.nodes[node].premiseCount && next < proof.nodes.size(); ++k)
      premises[node].push_back(Link(next));
    return node;
  }

  int Stub(int node) const { return proof.nodes[node].text.Length() + kReferenceWidth; }
  int WidthAbove(int premise) const { return part[premise] ? Stub(premise) : width[premise]; }

  void Measure(int node) {
    int across = 0;
    for (size_t k = 0; k < premises[node].size(); ++k)
      across += WidthAbove(premises[node][k]) + (k > 0 ? kGapWidth : 0);
    width[node] = std::max(proof.nodes[node].text.Length(), across) + kLabelWidth;
  }

  // The premise to set apart while the node is too wide: the widest one that is wider than its
  // sequent under its number; -1 when none is.
  int ToSetApart(int node) const {
    int best = -1;
    if (width[node] <= limits.width) return best;
    for (int p : premises[node])
      if (!part[p] && width[p] > Stub(p) && (best < 0 || width[p] > width[best])) best = p;
    return best;
  }

  void Fit(int node) {
    for (int p : premises[node]) Fit(p);
    for (Measure(node);; Measure(node)) {
      const int p = ToSetApart(node);
      if (p < 0) break;
      parts.push_back(p);
      part[p] = static_cast<int>(parts.size());
    }
  }
};

struct Writer {
  const StoredProof& proof;
  const Layout& layout;
  std::string out;

  void Line(int depth, const std::string& text) {
    out += std::string(2 * static_cast<size_t>(depth), ' ') + text + "\n";
  }
  std::string Conclusion(int node) const {
    return "{$" + LatexSequent(proof.nodes[node].text) + "$}";
  }

  // The subproof of a node in bussproofs' order, premises first; top heads the derivation.
  void Subproof(int node, int top, int depth) {
    const StoredNode& n = proof.nodes[node];
    if (node != top && layout.part[node]) {
      Line(depth, "\\AxiomC{(" + std::to_string(layout.part[node]) + ")}");
      Line(depth, "\\noLine");
      Line(depth, "\\UnaryInfC" + Conclusion(node));
      return;
    }
    const std::vector<int>& above = layout.premises[node];
    for (int p : above) Subproof(p, top, depth + 1);
    if (above.empty()) Line(depth, "\\AxiomC{}");
    if (node == top && layout.part[node])
      Line(depth, "\\LeftLabel{(" + std::to_string(layout.part[node]) + ")}");
    const bool open = above.empty() && n.ruleName == kOpenRule;
    Line(depth, std::string("\\RightLabel{\\scriptsize ") +
                    (open ? "open" : LatexRuleName(n.ruleName)) + "}");
    if (open) Line(depth, "\\dashedLine");
    static const char* const kInference[] = {"\\UnaryInfC", "\\UnaryInfC", "\\BinaryInfC",
                                             "\\TrinaryInfC"};
    Line(depth, kInference[std::min<size_t>(above.size(), 3)] + Conclusion(node));
  }

  void Derivation(int top) {
    if (layout.part[top]) out += "% (" + std::to_string(layout.part[top]) + ")\n";
    out += "\\begin{prooftree}\n";
    Subproof(top, top, 0);
    out += "\\end{prooftree}\n";
  }
};

}  // namespace

std::string LatexSequent(const Text<80>& sequent) {
  std::string out;
  for (int i = 1; i <= sequent.Length(); ++i) out += SequentSymbol(sequent[i]);
  return Tidy(out);
}

std::string LatexRuleName(const Text<2>& ruleName) {
  std::string out, letters;
  auto flush = [&] {
    if (!letters.empty()) out += "\\mathrm{" + letters + "}";
    letters.clear();
  };
  for (int i = 1; i <= ruleName.Length(); ++i) {
    const Byte c = ruleName[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z' && c != cp437::kOr) ||
        (c >= '0' && c <= '9')) {
      letters += static_cast<char>(c);
      continue;
    }
    flush();
    switch (c) {
      case '-':
      case '+':
      case '=':
      case '*':
        out += std::string("{") + static_cast<char>(c) + "}";
        break;
      case '~':
        out += "{\\sim}";
        break;
      default:
        out += "{" + Tidy(SequentSymbol(c)) + "}";
    }
  }
  flush();
  return "$" + out + "$";
}

std::string ProofAsLatex(const StoredProof& proof, const LatexLayout& layout) {
  LatexLayout limits = layout;
  limits.width = std::max(limits.width, kLeastLatexWidth);
  const Layout parts(proof, limits);
  Writer writer{proof, parts, {}};
  if (layout.standalone)
    writer.out +=
        "\\documentclass{article}\n"
        "\\usepackage[a4paper,landscape,margin=12mm]{geometry}\n"
        "\\usepackage{bussproofs}\n"
        "\\pagestyle{empty}\n"
        "\\begin{document}\n";
  if (!proof.nodes.empty()) {
    for (int top : parts.parts) writer.Derivation(top);
    writer.Derivation(0);
  }
  if (layout.standalone) writer.out += "\\end{document}\n";
  return writer.out;
}

}  // namespace tasks
