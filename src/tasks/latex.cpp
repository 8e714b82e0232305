#include "tasks/latex.hpp"

#include <algorithm>
#include <vector>

#include "base/cp437.hpp"

namespace tasks {
namespace {

// Widths in points, as LaTeX sets the derivations at 10 points in Computer Modern: the
// letters, the symbols with the room mathematics puts around them, and what bussproofs adds.
constexpr double kCapitalWidth[26] = {7.50, 8.09, 7.86, 8.56,  7.96,  7.82, 7.86, 9.12, 5.18,
                                      6.51, 9.21, 6.81, 10.79, 9.12,  7.91, 7.81, 7.91, 7.67,
                                      6.71, 7.23, 7.92, 8.06,  10.83, 9.07, 8.03, 7.54};
constexpr double kSmallWidth[26] = {5.29, 4.29, 4.33, 5.20, 4.66, 6.00, 6.00, 6.00, 3.45,
                                    4.69, 5.52, 3.18, 8.78, 6.00, 4.85, 5.03, 6.00, 4.79,
                                    4.69, 3.61, 5.72, 6.00, 7.43, 5.72, 5.26, 5.09};
constexpr double kDigitWidth = 5.00;
constexpr double kParenthesisWidth = 3.89, kBracketWidth = 2.78, kCommaWidth = 4.44;
// With the room mathematics puts around a relation or an operator.
constexpr double kEqualsWidth = 13.33, kImpliesWidth = 15.56, kTurnstileWidth = 11.67;
constexpr double kOperatorWidth = 11.11;  // \land, \lor
constexpr double kNotWidth = 6.67, kQuantifierWidth = 5.56, kGammaWidth = 6.25, kDeltaWidth = 8.33;
constexpr double kUnknownWidth = 4.72;  // "?"
// Room on either side of a sequent, between premises, and before a rule name; the rule names'
// widths in script size; the number over a subproof set apart.
constexpr double kSequentRoom = 14.70;
constexpr double kPremiseGap = 8.30;
constexpr double kLabelRoom = 2.60;
constexpr double kRuleNameWidth = 14.30, kOpenMarkWidth = 16.60;
constexpr double kLargestNumberWidth = 7.78 + 3 * 5.00;  // "(999)"

constexpr double kPointsPerCentimetre = 72.27 / 2.54;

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

double SymbolWidth(Byte c) {
  if (c >= 'A' && c <= 'Z') return kCapitalWidth[c - 'A'];
  if (c >= 'a' && c <= 'z' && c != cp437::kOr) return kSmallWidth[c - 'a'];
  if (c >= '0' && c <= '9') return kDigitWidth;
  switch (c) {
    case '(':
    case ')':
      return kParenthesisWidth;
    case '[':
    case ']':
      return kBracketWidth;
    case ',':
      return kCommaWidth;
    case '=':
      return kEqualsWidth;
    case cp437::kImplies:
      return kImpliesWidth;
    case cp437::kTurnstile:
      return kTurnstileWidth;
    case cp437::kAnd:
    case cp437::kOr:
      return kOperatorWidth;
    case cp437::kNot:
      return kNotWidth;
    case cp437::kForAll:
    case cp437::kExists:
      return kQuantifierWidth;
    case cp437::kGamma:
      return kGammaWidth;
    case cp437::kDelta:
      return kDeltaWidth;
    case ' ':
      return 0;
    default:
      return kUnknownWidth;
  }
}

double SequentWidth(const Text<80>& sequent) {
  double width = 0;
  for (int i = 1; i <= sequent.Length(); ++i) width += SymbolWidth(sequent[i]);
  return width;
}

// How wide a subproof is set: its body, and how far the rule names stand out to the right of
// it (the name of the last premise's line, or the subproof's own, whichever is wider).
struct Extent {
  double body = 0, overhang = 0;
  double Total() const { return body + overhang; }
};

// The derivations a proof is set in: which subproofs are set apart, and in what order.
struct Layout {
  const StoredProof& proof;
  // The width of the page, and of a derivation set apart, which has its number at the left of
  // its last line.
  double page, limit;
  std::vector<std::vector<int>> premises;
  std::vector<Extent> extent;
  // The number of the derivation a node's subproof is set apart as, 0 when it is not.
  std::vector<int> part;
  std::vector<int> parts;

  Layout(const StoredProof& p, double points)
      : proof(p),
        page(points),
        limit(points - kLargestNumberWidth - kLabelRoom),
        premises(p.nodes.size()),
        extent(p.nodes.size()),
        part(p.nodes.size()) {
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

  double Sequent(int node) const { return SequentWidth(proof.nodes[node].text); }

  // A subproof set apart stands in the tree as its sequent under its number.
  Extent Reference(int node) const {
    return {std::max(Sequent(node), kLargestNumberWidth) + kSequentRoom, 0};
  }
  Extent Above(int premise) const { return part[premise] ? Reference(premise) : extent[premise]; }

  void Measure(int node) {
    const bool open = premises[node].empty() && proof.nodes[node].ruleName == kOpenRule;
    const double name = kLabelRoom + (open ? kOpenMarkWidth : kRuleNameWidth);
    double across = 0, overhang = 0;
    for (size_t k = 0; k < premises[node].size(); ++k) {
      const Extent e = Above(premises[node][k]);
      if (k > 0) across += overhang + kPremiseGap;
      across += e.body;
      overhang = e.overhang;
    }
    extent[node] = {std::max(Sequent(node) + kSequentRoom, across), std::max(name, overhang)};
  }

  // The widest the subproof of a node may be: the tree itself is not numbered.
  double Limit(int node) const { return node == 0 ? page : limit; }

  // The premise to set apart while the node is too wide: the widest one with premises of its own
  // that is wider than its sequent under its number; -1 when none is.
  int ToSetApart(int node) const {
    int best = -1;
    if (extent[node].Total() <= Limit(node)) return best;
    for (int p : premises[node]) {
      if (part[p] || premises[p].empty() || extent[p].Total() <= Reference(p).Total()) continue;
      if (best < 0 || extent[p].Total() > extent[best].Total()) best = p;
    }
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

std::string LatexText(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const Byte b = static_cast<Byte>(utf8[i]);
    if (b >= 0x80) {
      // U+00C0 to U+00FF (C3h and a continuation byte) are the accented letters LaTeX reads in
      // UTF-8; the multiplication and division signs among them are no letters.
      const Byte next = i + 1 < utf8.size() ? static_cast<Byte>(utf8[i + 1]) : 0;
      const bool letter = b == 0xC3 && next >= 0x80 && next <= 0xBF && next != 0x97 && next != 0xB7;
      if (letter) {
        out += utf8.substr(i, 2);
        ++i;
        continue;
      }
      // Any other character, its continuation bytes with it, is one "?".
      while (i + 1 < utf8.size() && (static_cast<Byte>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
      out += '?';
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      out += '?';
      continue;
    }
    switch (b) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        out += std::string("\\") + static_cast<char>(b);
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      default:
        out += static_cast<char>(b);
    }
  }
  return out;
}

std::string LatexDocumentStart() {
  return "\\documentclass{article}\n"
         "\\usepackage[a4paper,landscape,margin=12mm]{geometry}\n"
         "\\usepackage{bussproofs}\n"
         "\\pagestyle{empty}\n"
         "\\begin{document}\n";
}

std::string LatexDocumentEnd() {
  return "\\end{document}\n";
}

std::string ProofAsLatex(const StoredProof& proof, const LatexLayout& layout, int* tooWide) {
  const double width = std::max(layout.width, kLeastLatexWidth);
  const Layout parts(proof, width * kPointsPerCentimetre);
  if (tooWide) {
    *tooWide = 0;
    if (!proof.nodes.empty())
      for (int top : parts.parts) *tooWide += parts.extent[top].Total() > parts.limit ? 1 : 0;
    if (!proof.nodes.empty() && parts.extent[0].Total() > parts.page) ++*tooWide;
  }
  Writer writer{proof, parts, {}};
  if (layout.standalone) writer.out += LatexDocumentStart();
  if (!proof.nodes.empty()) {
    for (int top : parts.parts) writer.Derivation(top);
    writer.Derivation(0);
  }
  if (layout.standalone) writer.out += LatexDocumentEnd();
  return writer.out;
}

}  // namespace tasks
