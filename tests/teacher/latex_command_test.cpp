// The teacher's LaTeX of proof files, compiled by a real pdflatex: no errors and no overfull
// boxes, a wide proof included; and the proof files it refuses.
#ifdef TURNSTILE_TEACHER_BIN

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "harness/session.hpp"
#include "teacher/fixture.hpp"

namespace {

using harness::Cp;
using teacher_test::Outcome;
using teacher_test::TeacherTest;

// A proof file as the command W writes it: three lines per sequent, CR LF, code page 437.
std::string ProofFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += Cp(line) + "\r\n";
  return out;
}

// A full tree of ├& steps over the conjunction of the letters, its leaves axioms.
std::vector<std::string> Conjunctions(const std::string& antecedent, const std::string& letters) {
  std::function<std::string(const std::string&)> conjunction = [&](const std::string& l) {
    if (l.size() == 1) return l;
    auto wrap = [](const std::string& f) { return f.size() == 1 ? f : "(" + f + ")"; };
    return wrap(conjunction(l.substr(0, l.size() / 2))) + "&" +
           wrap(conjunction(l.substr(l.size() / 2)));
  };
  std::vector<std::string> lines;
  std::function<void(const std::string&)> add = [&](const std::string& l) {
    lines.push_back(antecedent + "├" + conjunction(l));
    lines.push_back(l.size() == 1 ? "Ax" : "├&");
    lines.push_back(l.size() == 1 ? "0" : "2");
    if (l.size() == 1) return;
    add(l.substr(0, l.size() / 2));
    add(l.substr(l.size() / 2));
  };
  add(letters);
  return lines;
}

class LatexCommandTest : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    Put("CONJ.PRF", "A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n");
    PutRaw("SOME.PRF", ProofFile({"ÅxP[x]├ÉxP[x]", "├É", "1", "ÅxP[x]├P[x]", "Å├", "1", "P[x]├P[x]",
                                  "Ax", "0"}));
    PutRaw("EQUAL.PRF", ProofFile({"x=y,P[x]├P[y]", "R=", "2", "x=y,P[x]├P[x]", "Ax", "0",
                                   "x=y,P[x]├x=y", "Ax", "0"}));
    PutRaw("OPEN.PRF", ProofFile({"A»B├¬B»¬A", "├»", "1", "A»B,¬B├¬A", "**", "0"}));
    // Sequents of up to 75 characters, each set whole: weakenings down to an axiom.
    std::vector<std::string> weakenings;
    std::string antecedent = "A»B";
    for (char c = 'B'; c < 'S'; ++c) antecedent += std::string(",") + c + "»" + char(c + 1);
    for (;;) {
      const bool last = antecedent == "A»B";
      weakenings.insert(weakenings.end(),
                        {antecedent + "├A»B", last ? "Ax" : "S+", last ? "0" : "1"});
      if (last) break;
      antecedent.erase(antecedent.rfind(','));
    }
    PutRaw("LONG.PRF", ProofFile(weakenings));
    // 16 axioms side by side, each some 5 cm wide, and 8 narrower ones.
    PutRaw("WIDE.PRF", ProofFile(Conjunctions("AvB,C»D,E&F,G,H,I,J", "GHIJGHIJGHIJGHIJ")));
    PutRaw("MANY.PRF", ProofFile(Conjunctions("A,B,C,D", "ABCDABCD")));
  }

  // Compiles a LaTeX file of the folder; the log, or "" after a fault.
  std::string Compile(const std::string& name) {
    const std::string command = "cd '" + folder_.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error "
                                "-no-shell-escape '" +
                                name + ".tex' </dev/null >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << name;
    std::ifstream in(folder_ / (name + ".log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void ExpectClean(const std::string& log, const std::string& name) {
    EXPECT_NE(log.find("Output written on " + name + ".pdf"), std::string::npos) << log;
    EXPECT_EQ(log.find("Overfull"), std::string::npos) << name << "\n" << log;
    EXPECT_EQ(log.find("\n! "), std::string::npos) << name << "\n" << log;
  }
};

bool HavePdflatex() {
  return std::system("command -v pdflatex >/dev/null 2>&1") == 0;
}

TEST_F(LatexCommandTest, ProofsCompileWithPdflatexWithoutOverfullBoxes) {
  if (!HavePdflatex()) {
    // CI must run this test: there a missing pdflatex is a fault of the machine's set-up.
    if (std::getenv("CI") != nullptr)
      FAIL() << "pdflatex is missing (scripts/install-deps --tests)";
    GTEST_SKIP() << "pdflatex is not installed";
  }
  for (const char* name : {"CONJ", "SOME", "EQUAL", "OPEN", "LONG", "WIDE", "MANY"}) {
    const Outcome o = Run(std::string("latex --standalone ") + name + ".PRF");
    ASSERT_EQ(o.code, 0) << name << o.err;
    EXPECT_EQ(o.err, "") << name;
    PutRaw(std::string(name) + ".tex", o.out);
    ExpectClean(Compile(name), name);
  }
  const Outcome wide = Run("latex WIDE.PRF");
  EXPECT_NE(wide.out.find("\\LeftLabel{(1)}"), std::string::npos) << wide.out;

  // Without --standalone, for a document of one's own: here a portrait A4 article with a text
  // 17 cm wide.
  const Outcome narrow = Run("latex --width 17 MANY.PRF");
  ASSERT_EQ(narrow.code, 0);
  EXPECT_EQ(narrow.err, "");
  EXPECT_NE(narrow.out.find("\\LeftLabel{(1)}"), std::string::npos) << narrow.out;
  PutRaw("portrait.tex", narrow.out);
  PutRaw("article.tex",
         "\\documentclass{article}\n\\usepackage[a4paper,margin=20mm]{geometry}\n"
         "\\usepackage{bussproofs}\n\\begin{document}\n"
         "\\input{portrait}\n\\input{CONJ}\n\\end{document}\n");
  const Outcome conj = Run("latex CONJ.PRF");
  PutRaw("CONJ.tex", conj.out);
  ExpectClean(Compile("article"), "article");
}

TEST_F(LatexCommandTest, ADerivationThatCannotBeMadeToFitIsNamed) {
  // Two sequents of some 11 cm side by side do not fit into 17 cm.
  const Outcome o = Run("latex --width 17 WIDE.PRF");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err,
            "turnstile-teacher: WIDE.PRF: 3 derivations are wider than the page even when split, "
            "since sequents side by side are: give --width more centimetres\n");
}

TEST_F(LatexCommandTest, FilesThatAreNotWellFormedAreRefusedWithTheirLine) {
  struct Case {
    std::string bytes, message;
  };
  const std::vector<Case> cases = {
      {"A,B├A&B\r\n├&\r\nx\r\n", "line 3: the premise count is not a number from 0 to 3"},
      {"A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\n",
       "line 7: the file ends before the last premise of its proof"},
      {"A├\r\nAx\r\n0\r\n", "line 1: the sequent is not well formed"},
      {"A├A\r\nAx\r\n0\r\nA├A\r\n", "line 4: text follows the end of the proof"},
      // The premises of ├& in the wrong order: a step the program would not have taken.
      {"A,B├A&B\r\n├&\r\n2\r\nA,B├B\r\nAx\r\n0\r\nA,B├A\r\nAx\r\n0\r\n",
       "line 1: the step from this sequent is not one of the program's rules"},
      {"", "line 1: the file ends before the last premise of its proof"},
      {std::string(600, '\0'), "line 1: the line is longer than 80 characters"},
  };
  for (const Case& c : cases) {
    PutRaw("BAD.PRF", Cp(c.bytes));
    const Outcome o = Run("latex BAD.PRF");
    EXPECT_EQ(o.code, 1) << c.message;
    EXPECT_EQ(o.out, "") << c.message;
    EXPECT_EQ(o.err,
              "turnstile-teacher: BAD.PRF: " + c.message + ": not a proof file of Turnstile\n");
  }
  Outcome o = Run("latex MISSING.PRF");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err, "turnstile-teacher: MISSING.PRF: cannot be read: No such file or directory\n");
  EXPECT_EQ(Run("latex .").code, 2);
  for (const char* args : {"latex", "latex --width 2 CONJ.PRF", "latex --width x CONJ.PRF",
                           "latex --width", "latex CONJ.PRF OPEN.PRF", "latex --wide CONJ.PRF"}) {
    o = Run(args);
    EXPECT_EQ(o.code, 2) << args;
    EXPECT_NE(o.err.find("usage: "), std::string::npos) << args << o.err;
  }
  EXPECT_EQ(Run("latex --width=15.5 CONJ.PRF").code, 0);
}

}  // namespace

#endif
