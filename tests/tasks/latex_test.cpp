// Stored proofs as LaTeX: the notation, the rule names, the marks of the leaves, and how a wide
// tree is split into numbered derivations.
#include "tasks/latex.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "harness/session.hpp"

namespace {

using harness::T;
using tasks::StoredNode;
using tasks::StoredProof;

StoredNode Node(const std::string& sequent, const std::string& rule, int premises) {
  return StoredNode{base::Text<80>(T(sequent)), base::Text<2>(T(rule)),
                    static_cast<std::int16_t>(premises)};
}

TEST(Latex, TheNotationAsMathematics) {
  struct Case {
    const char* sequent;
    const char* latex;
  };
  const Case cases[] = {
      {"A,B├A&B", "A,B \\vdash A \\land B"},
      {"├¬(AvB)»¬A", "\\vdash \\neg (A \\lor B) \\to \\neg A"},
      {"ÅxP[x],ÉyQ[y,x]├R[x]", "\\forall xP[x],\\exists yQ[y,x] \\vdash R[x]"},
      {"x=y,P[x]├P[y]", "x=y,P[x] \\vdash P[y]"},
      {"Γ,⌂├A", "\\Gamma ,\\Delta \\vdash A"},
      // Nothing outside the notation reaches LaTeX as it is.
      {"A├B%${}\\#_^~",
       "A \\vdash B\\mbox{?}\\mbox{?}\\mbox{?}\\mbox{?}\\mbox{?}\\mbox{?}\\mbox{?}"
       "\\mbox{?}\\mbox{?}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tasks::LatexSequent(base::Text<80>(T(c.sequent))), c.latex) << c.sequent;

  const Case rules[] = {{"├&", "${\\vdash}{\\land}$"},   {"v├", "${\\lor}{\\vdash}$"},
                        {"»-", "${\\to}{-}$"},           {"¬-", "${\\neg}{-}$"},
                        {"├Å", "${\\vdash}{\\forall}$"}, {"É├", "${\\exists}{\\vdash}$"},
                        {"R=", "$\\mathrm{R}{=}$"},      {"S~", "$\\mathrm{S}{\\sim}$"},
                        {"S+", "$\\mathrm{S}{+}$"},      {"Ax", "$\\mathrm{Ax}$"},
                        {"A=", "$\\mathrm{A}{=}$"},      {"%", "${\\mbox{?}}$"}};
  for (const Case& c : rules)
    EXPECT_EQ(tasks::LatexRuleName(base::Text<2>(T(c.sequent))), c.latex) << c.sequent;
}

TEST(Latex, NamesAsText) {
  // LaTeX's special characters are set as themselves, accented letters pass, anything else that
  // pdflatex cannot set (or bytes that are not UTF-8) is a "?".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann Lee", "Ann Lee"},
      {"\\input{x} $1 & 5% #_", "\\textbackslash{}input\\{x\\} \\$1 \\& 5\\% \\#\\_"},
      {"^~<>", "\\textasciicircum{}\\textasciitilde{}\\textless{}\\textgreater{}"},
      {"Jürgen Ødegård ×÷", "Jürgen Ødegård ??"},
      {"Γ├€\x01", "????"},
      {"a\xC3"
       "b\x9F\xC3",
       "a?b??"},
  };
  for (const auto& [text, latex] : cases) EXPECT_EQ(tasks::LatexText(text), latex) << text;
}

TEST(Latex, AProofWithAnAxiomAndAnOpenSequent) {
  const StoredProof proof{
      {Node("A,B├A&B", "├&", 2), Node("A,B├A", "Ax", 0), Node("A,B├B", "**", 0)}};
  EXPECT_EQ(tasks::ProofAsLatex(proof, {}),
            "\\begin{prooftree}\n"
            "  \\AxiomC{}\n"
            "  \\RightLabel{\\scriptsize $\\mathrm{Ax}$}\n"
            "  \\UnaryInfC{$A,B \\vdash A$}\n"
            "  \\AxiomC{}\n"
            "  \\RightLabel{\\scriptsize open}\n"
            "  \\dashedLine\n"
            "  \\UnaryInfC{$A,B \\vdash B$}\n"
            "\\RightLabel{\\scriptsize ${\\vdash}{\\land}$}\n"
            "\\BinaryInfC{$A,B \\vdash A \\land B$}\n"
            "\\end{prooftree}\n");
  tasks::LatexLayout standalone;
  standalone.standalone = true;
  const std::string document = tasks::ProofAsLatex(proof, standalone);
  EXPECT_EQ(document.rfind("\\documentclass{article}\n", 0), 0u);
  EXPECT_NE(document.find("\\usepackage{bussproofs}\n"), std::string::npos);
  EXPECT_NE(document.find("\\begin{document}\n\\begin{prooftree}\n"), std::string::npos);
  EXPECT_EQ(document.substr(document.size() - 31), "\\end{prooftree}\n\\end{document}\n");
}

// A full tree of ├& steps over the conjunction of the letters, its leaves axioms.
StoredProof Conjunctions(const std::string& antecedent, const std::string& letters) {
  StoredProof proof;
  std::function<std::string(const std::string&)> conjunction = [&](const std::string& l) {
    if (l.size() == 1) return l;
    const std::string left = conjunction(l.substr(0, l.size() / 2));
    const std::string right = conjunction(l.substr(l.size() / 2));
    auto wrap = [](const std::string& f) { return f.size() == 1 ? f : "(" + f + ")"; };
    return wrap(left) + "&" + wrap(right);
  };
  std::function<void(const std::string&)> add = [&](const std::string& l) {
    const std::string sequent = antecedent + "├" + conjunction(l);
    proof.nodes.push_back(Node(sequent, l.size() == 1 ? "Ax" : "├&", l.size() == 1 ? 0 : 2));
    if (l.size() == 1) return;
    add(l.substr(0, l.size() / 2));
    add(l.substr(l.size() / 2));
  };
  add(letters);
  return proof;
}

// The derivations of the LaTeX: their numbers, the numbers they refer to, and the sequents they
// set (a reference counted with the derivation it refers to).
struct Derivations {
  std::vector<int> numbers;
  std::vector<std::vector<int>> references;
  int sequents = 0;
};

Derivations Read(const std::string& latex) {
  Derivations d;
  const std::regex begin("\\\\begin\\{prooftree\\}"), label("\\\\LeftLabel\\{\\((\\d+)\\)\\}"),
      reference("\\\\AxiomC\\{\\((\\d+)\\)\\}"), conclusion("InfC\\{");
  size_t from = 0;
  for (;;) {
    const size_t start = latex.find("\\begin{prooftree}", from);
    if (start == std::string::npos) break;
    const size_t end = latex.find("\\end{prooftree}", start);
    const std::string body = latex.substr(start, end - start);
    std::smatch m;
    d.numbers.push_back(std::regex_search(body, m, label) ? std::stoi(m[1]) : 0);
    d.references.emplace_back();
    for (auto it = std::sregex_iterator(body.begin(), body.end(), reference);
         it != std::sregex_iterator(); ++it)
      d.references.back().push_back(std::stoi((*it)[1]));
    d.sequents += static_cast<int>(std::distance(
        std::sregex_iterator(body.begin(), body.end(), conclusion), std::sregex_iterator()));
    d.sequents -= static_cast<int>(d.references.back().size());
    from = end;
  }
  return d;
}

TEST(Latex, AWideTreeIsSplitIntoNumberedDerivations) {
  // 16 leaves side by side, each some 5 cm wide: far wider than a page.
  const StoredProof proof = Conjunctions("AvB,C»D,E&F,G,H,I", "GHIJGHIJGHIJGHIJ");
  const std::string latex = tasks::ProofAsLatex(proof, {});
  const Derivations d = Read(latex);
  ASSERT_GT(d.numbers.size(), 1u);
  EXPECT_EQ(d.sequents, static_cast<int>(proof.nodes.size()));
  // Numbered 1, 2, ... in order, the tree itself last and unnumbered; each derivation refers
  // only to derivations before it, and each derivation is referred to once.
  std::vector<int> referred(d.numbers.size(), 0);
  for (size_t i = 0; i < d.numbers.size(); ++i) {
    EXPECT_EQ(d.numbers[i], i + 1 == d.numbers.size() ? 0 : static_cast<int>(i) + 1) << latex;
    for (int r : d.references[i]) {
      EXPECT_LT(r, static_cast<int>(i) + 1) << latex;
      ++referred[static_cast<size_t>(r)];
    }
  }
  for (size_t k = 1; k < d.numbers.size(); ++k) EXPECT_EQ(referred[k], 1) << k;

  // The narrower the page, the more derivations; on a page wide enough, one. At the narrowest
  // every step stands alone: 15 steps, 16 axioms.
  size_t last = 0;
  for (double cm : {500.0, 80.0, 50.0, 27.0, 3.0}) {
    tasks::LatexLayout layout;
    layout.width = cm;
    const Derivations at = Read(tasks::ProofAsLatex(proof, layout));
    EXPECT_EQ(at.sequents, static_cast<int>(proof.nodes.size())) << cm;
    if (cm == 500.0) {
      EXPECT_EQ(at.numbers.size(), 1u);
    }
    if (cm == 3.0) {
      EXPECT_EQ(at.numbers.size(), 15u);
    }
    EXPECT_GT(at.numbers.size(), last) << cm;
    last = at.numbers.size();
  }
  // A tree that fits is set whole.
  EXPECT_EQ(Read(tasks::ProofAsLatex(Conjunctions("A,B", "ABAB"), {})).numbers.size(), 1u);
}

}  // namespace
