// The shipped data files: each CP437 file is the conversion of its readable UTF-8 source, and
// each fits the places where the program shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "console/errors.hpp"
#include "ui/messages.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kData = TURNSTILE_DATA_DIR;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& contents) {
  std::vector<std::string> lines;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Lines of a shipped file as UTF-8 (the way they are written in their source).
std::vector<std::string> Utf8Lines(const std::string& name) {
  std::vector<std::string> lines = Lines(Slurp(kData / name));
  for (std::string& l : lines) l = cp437::ToUtf8(l);
  return lines;
}

// Length in characters of a UTF-8 text whose characters all have CP437 glyphs.
int Width(const std::string& utf8) {
  return static_cast<int>(cp437::FromUtf8(utf8).size());
}

TEST(DataFiles, EveryCp437FileIsTheConversionOfItsSource) {
  int sources = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kData / "src")) {
    if (e.path().extension() != ".txt") continue;
    ++sources;
    fs::path target = kData / e.path().stem();
    ASSERT_TRUE(fs::exists(target)) << target << " is missing: run scripts/make-data";
    std::vector<std::string> want = Lines(cp437::FromUtf8(Slurp(e.path())));
    std::vector<std::string> have = Lines(Slurp(target));
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
      std::string w = i < want.size() ? want[i] : "(no line)";
      std::string h = i < have.size() ? have[i] : "(no line)";
      ASSERT_EQ(cp437::ToUtf8(h), cp437::ToUtf8(w))
          << target.filename() << " line " << i + 1
          << " differs from its source: run scripts/make-data";
    }
    EXPECT_EQ(Slurp(target), cp437::FromUtf8(Slurp(e.path()))) << target.filename();
  }
  EXPECT_GE(sources, 3);
}

// The message file, as number -> text (UTF-8).
std::map<int, std::string> MessageTexts() {
  std::map<int, std::string> texts;
  for (const std::string& line : Utf8Lines("PREDMSG.ENG")) {
    size_t blank = line.find(' ');
    int n = std::stoi(line.substr(0, blank));
    EXPECT_EQ(texts.count(n), 0u) << "message " << n << " twice";
    texts[n] = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  }
  return texts;
}

TEST(DataFiles, TheMessageFileHasATextForEveryMessageShownAndNoOther) {
  std::string contents = Slurp(kData / "PREDMSG.ENG");
  ui::MessageTable table;
  EXPECT_NO_THROW(ui::ParseMessages(table, contents, "PREDMSG.ENG"));
  std::set<int> shown;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 60, 70, 100, 101, 102, 103, 104, 106})
    shown.insert(n);
  for (int n = 16; n <= 19; ++n) shown.insert(n);
  for (int n = 21; n <= 31; ++n) shown.insert(n);
  for (int n = 33; n <= 50; ++n) shown.insert(n);
  for (int n = 51; n <= 57; ++n) shown.insert(n);
  for (int n = 107; n <= 119; ++n) shown.insert(n);
  std::map<int, std::string> texts = MessageTexts();
  for (int n : shown) EXPECT_EQ(texts.count(n), 1u) << "message " << n << " has no text";
  for (const auto& [n, text] : texts) {
    // 61 to 99 are kept for new situations.
    EXPECT_TRUE(shown.count(n) || (n >= 61 && n <= 99)) << "message " << n << " is never shown";
    EXPECT_LE(Width(text), 80) << "message " << n;
    EXPECT_FALSE(text.empty()) << "message " << n;
    // The writer would turn a vowel followed by one of these into an accented letter.
    EXPECT_EQ(text.find_first_of("\"^"), std::string::npos) << "message " << n;
  }
}

TEST(DataFiles, EveryMessageFitsWhereItIsShown) {
  std::map<int, std::string> m = MessageTexts();
  ASSERT_FALSE(m.empty());
  // The task list's own-goal entry is chosen with Enter only when it begins with a digit 0.
  EXPECT_EQ(m[51].substr(0, 1), "0");
  // A file name is written (or typed) directly after these.
  for (int n : {21, 24, 29, 41, 43}) EXPECT_EQ(m[n].back(), ' ') << "message " << n;
  struct Use {
    std::string shown;
    int limit;
  };
  const std::vector<Use> uses = {
      {m[10] + " " + m[3], 80},       // the proof complete, then the prompt
      {m[17] + "├", 80},              // not exactly one turnstile
      {m[21] + "         .PRF", 80},  // the name is typed over the blanks
      {m[24] + "          .PRF", 80},
      {m[29] + "          .PLT", 80},
      {m[26] + " NAMENAME " + m[27], 80},  // the file name between two texts
      {m[33] + " &", 80},                  // followed by the rule's connective
      {m[34] + " &", 80},
      {m[37] + " Γ,A,⌂├A", 80},  // followed by the axiom schema
      {m[38] + " <ENTER>", 80},
      {m[41] + "PREDHELP.eng" + m[42], 80},  // the question follows on the same row
      {m[43] + "PREDHELP.eng", 80},
      {"x " + m[44], 80},  // after the letter and a blank
      {"x " + m[45], 80},
      {"x " + m[46] + " A»B", 80},
      {"==== " + m[52] + ": FILENAME.TSK=", 79},  // the task list heading
      {m[60] + " A=1 B=0 C=1 D=0", 80},           // room for the values of four letters
      {m[79] + " FILENAME.KEP", 80},              // followed by the file of kept trees
      {m[111] + " ├&", 80},
      {m[112] + " ├¬" + m[113] + " A", 80},
      {m[112] + " »-" + m[114] + " A", 80},
  };
  for (const Use& u : uses) EXPECT_LE(Width(u.shown), u.limit) << u.shown;
}

TEST(DataFiles, TheHelpFileFitsTheHelpViewer) {
  std::vector<std::string> lines = Utf8Lines("PREDHELP.eng");
  EXPECT_LE(lines.size(), 100u);
  std::vector<int> pageLengths;
  for (const std::string& l : lines) {
    EXPECT_LE(Width(l), 65) << l;
    if (l.rfind("==", 0) == 0) pageLengths.push_back(0);
    if (!pageLengths.empty()) ++pageLengths.back();
  }
  EXPECT_GE(pageLengths.size(), 6u);
  EXPECT_LE(pageLengths.size(), 19u);
  for (size_t p = 0; p < pageLengths.size(); ++p) EXPECT_LE(pageLengths[p], 12) << "page " << p + 1;
}

TEST(DataFiles, TheCommandsPageNamesEveryKeyOfTheCommandLoop) {
  // Page 5, the one H opens at the command prompt.
  std::string page;
  int pages = 0;
  for (const std::string& l : Utf8Lines("PREDHELP.eng")) {
    if (l.rfind("==", 0) == 0) ++pages;
    if (pages == 5) page += l + "\n";
  }
  for (const char* key : {"Q ", "H ", "R ", "A ", "D ", "W ", "L ", "P ", "N ", "↑ ↓ ← →", "Tab",
                          "Backspace  undo", "Y  redo"})
    EXPECT_NE(page.find(key), std::string::npos) << key << " in\n" << page;
}

// A propositional formula's truth value: ¬ and parentheses bind tightest, then &, v, ».
bool Evaluate(const std::string& f, size_t& pos, int level, const std::map<char, bool>& values) {
  static const std::string kOperators[] = {"»", "v", "&"};
  if (level == 3) {
    if (f.compare(pos, 2, "¬") == 0) {
      pos += 2;
      return !Evaluate(f, pos, 3, values);
    }
    if (f[pos] == '(') {
      ++pos;
      bool v = Evaluate(f, pos, 0, values);
      ++pos;  // the ")"
      return v;
    }
    return values.at(f[pos++]);
  }
  bool left = Evaluate(f, pos, level + 1, values);
  const std::string& op = kOperators[level];
  while (f.compare(pos, op.size(), op) == 0) {
    pos += op.size();
    bool right = Evaluate(f, pos, level + 1, values);
    left = level == 0 ? (!left || right) : level == 1 ? (left || right) : (left && right);
  }
  return left;
}

bool Valid(const std::string& sequent) {
  size_t turnstile = sequent.find("├");
  std::vector<std::string> antecedent;
  std::istringstream in(sequent.substr(0, turnstile));
  std::string f;
  while (std::getline(in, f, ',')) antecedent.push_back(f);
  std::string succedent = sequent.substr(turnstile + std::string("├").size());
  std::vector<char> letters;
  for (char c : sequent)
    if (c >= 'A' && c <= 'Z' && std::find(letters.begin(), letters.end(), c) == letters.end())
      letters.push_back(c);
  for (unsigned bits = 0; bits < (1u << letters.size()); ++bits) {
    std::map<char, bool> values;
    for (size_t i = 0; i < letters.size(); ++i) values[letters[i]] = (bits >> i) & 1;
    bool all = true;
    for (const std::string& a : antecedent) {
      size_t pos = 0;
      all = all && Evaluate(a, pos, 0, values);
    }
    size_t pos = 0;
    if (all && !Evaluate(succedent, pos, 0, values)) return false;
  }
  return true;
}

TEST(DataFiles, TheSampleTasksAreNumberedGradedAndMatchTheirWrittenProofs) {
  std::vector<std::string> proofs = Lines(Slurp(kData / "src" / "SAMPLE-proofs.md"));
  std::set<std::string> provedHeadings;
  for (const std::string& l : proofs)
    if (l.rfind("### ", 0) == 0) provedHeadings.insert(l.substr(4));
  int expected = 1;
  int lastLevel = 0;
  for (const std::string& line : Utf8Lines("SAMPLE.TSK")) {
    EXPECT_LE(Width(line), 79) << line;
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::istringstream in(line);
    std::string number, goal, reference, rest;
    in >> number >> goal >> reference >> rest;
    EXPECT_EQ(number, std::to_string(expected++)) << line;
    EXPECT_TRUE(rest.empty()) << line;
    ASSERT_EQ(reference.substr(0, 1), "/") << line;
    EXPECT_GE(std::stoi(reference.substr(1)), 1) << line;
    EXPECT_EQ(goal.find("#"), std::string::npos) << line;
    size_t turnstile = goal.find("├");
    ASSERT_NE(turnstile, std::string::npos) << line;
    EXPECT_EQ(goal.find("├", turnstile + 1), std::string::npos) << line;
    int level = goal.find('=') != std::string::npos   ? 2
                : goal.find('[') != std::string::npos ? 1
                                                      : 0;
    EXPECT_GE(level, lastLevel) << "propositional, then predicate, then equality: " << line;
    lastLevel = level;
    if (level == 0) {
      EXPECT_TRUE(Valid(goal)) << line;
    }
    EXPECT_EQ(provedHeadings.count(number + "  " + goal + "  " + reference), 1u)
        << "no written proof with this length for " << line;
  }
  EXPECT_EQ(expected - 1, 15);
}

TEST(DataFiles, TheValidityCheckOfTheSampleTestCanFail) {
  EXPECT_TRUE(Valid("A»B,A├B"));
  EXPECT_FALSE(Valid("A»B,B├A"));
  EXPECT_FALSE(Valid("├A&¬A"));
  EXPECT_TRUE(Valid("├¬(A&¬A)"));
  EXPECT_FALSE(Valid("├A»B»A"));  // (A»B)»A
}

}  // namespace
