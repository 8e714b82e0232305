// Proof files: the bytes written for a tree, reading them back into the same tree at any open
// leaf, the refusal of damaged files with nothing hung, and the names typed for them.
#include "tasks/proof_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/message_numbers.hpp"
#include "console/files.hpp"
#include "formula/syntax.hpp"
#include "harness/session.hpp"
#include "menu/rule_table.hpp"
#include "tree/fixture.hpp"
#include "tree/node.hpp"

namespace {

using harness::Cp;
using harness::T;
using namespace tasks;
using tree::ProofNode;

// A link checks every stored step against the rules of the task's level: all of them here.
constexpr rules::LanguageLevel kAllRules = rules::LanguageLevel::kEquality;

class ProofFileTest : public ::testing::Test {
 protected:
  /// The proof's region of nodes, fresh for every test.
  tree::ProofState proof;

  ProofNode* Root(std::string_view utf8) { return treetest::NewRoot(proof, utf8); }
  void Apply(ProofNode* node, std::string_view rule,
             std::initializer_list<std::string_view> premises) {
    treetest::Apply(proof, node, rule, premises);
  }
  static void Close(ProofNode* node, std::string_view rule = "Ax") { treetest::Close(node, rule); }

  // A partial proof of four levels with "Ax", "A=" and open leaves.
  ProofNode* PartialProof() {
    ProofNode* root = Root("A,B├(A&x=x)&(CvD)");
    Apply(root, "├&", {"A,B├A&x=x", "A,B├CvD"});
    ProofNode* left = root->premises[1];
    Apply(left, "├&", {"A,B├A", "A,B├x=x"});
    Close(left->premises[1]);
    Close(left->premises[2], "A=");
    Apply(root->premises[2], "¬-", {"A,B├¬¬(CvD)"});
    Apply(root->premises[2]->premises[1], "├¬", {"A,B,¬(CvD)├C", "A,B,¬(CvD)├¬C"});
    return root;
  }

  // Every node in pre-order as "sequent|rule|count|path", the shape a link must restore.
  static void Collect(const ProofNode& n, std::vector<std::string>& out) {
    out.push_back(harness::Utf8(n.text) + "|" + harness::Utf8(n.ruleName) + "|" +
                  std::to_string(n.premiseCount) + "|" + n.path.Str());
    for (int k = 1; k <= n.premiseCount; ++k) {
      EXPECT_EQ(n.premises[k]->parent, &n);
      EXPECT_EQ(n.premises[k]->shortestLength, 0);
      Collect(*n.premises[k], out);
    }
  }
  static std::vector<std::string> Shape(const ProofNode& n) {
    std::vector<std::string> out;
    Collect(n, out);
    return out;
  }
};

TEST_F(ProofFileTest, WritesThreeLinesPerSequentInPreOrder) {
  ProofNode* root = Root("A,B├A&B");
  Apply(root, "├&", {"A,B├A", "A,B├B"});
  Close(root->premises[1]);
  Close(root->premises[2]);
  EXPECT_EQ(ProofFileContents(*root),
            Cp("A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n"));
}

TEST_F(ProofFileTest, ALinkAtTheRootOfANewTaskGivesTheSameTree) {
  const std::string bytes = ProofFileContents(*PartialProof());
  const std::vector<std::string> written = Shape(*PartialProof());
  proof = {};  // a new task with the same goal

  ProofNode* root = Root("A,B├(A&x=x)&(CvD)");
  LinkOutcome outcome = LinkStoredProof(proof, bytes, *root, 1, kAllRules, formula::Arities{});
  ASSERT_EQ(outcome.verdict, LinkVerdict::kLinked);
  EXPECT_EQ(Shape(*root), written);
  EXPECT_EQ(ProofFileContents(*root), bytes);
  // The open leaves come back open, with nothing above them.
  const ProofNode& open = *root->premises[2]->premises[1]->premises[2];
  EXPECT_EQ(open.ruleName.Str(), "**");
  EXPECT_EQ(open.premiseCount, 0);
  EXPECT_EQ(open.premises[1], nullptr);
  EXPECT_EQ(tree::TaskNodeCount(proof), 8);
}

TEST_F(ProofFileTest, ALinkAtAnInnerLeafHangsAboveItOnly) {
  ProofNode* lemma = Root("A,B├A&B");
  Apply(lemma, "├&", {"A,B├A", "A,B├B"});
  Close(lemma->premises[1]);
  const std::string bytes = ProofFileContents(*lemma);
  proof = {};

  ProofNode* root = Root("A,B├(A&B)&(A&B)");
  Apply(root, "├&", {"A,B├A&B", "A,B├A&B"});
  ProofNode* leaf = root->premises[2];
  ASSERT_EQ(LinkStoredProof(proof, bytes, *leaf, 3, kAllRules, formula::Arities{}).verdict,
            LinkVerdict::kLinked);
  EXPECT_EQ(Shape(*root), (std::vector<std::string>{
                              "A,B├(A&B)&(A&B)|├&|2|",
                              "A,B├A&B|**|0|1",
                              "A,B├A&B|├&|2|2",
                              "A,B├A|Ax|0|21",
                              "A,B├B|**|0|22",
                          }));
}

TEST_F(ProofFileTest, AnotherSequentIsRefusedAndShown) {
  const std::string bytes = Cp("A,B├A&B\r\n├&\r\n2\r\nA,B├A\r\nAx\r\n0\r\nA,B├B\r\nAx\r\n0\r\n");
  for (std::string_view goal : {"A, B├A&B", "A,B├(A&B)", "A,B├A&B ", "B,A├A&B"}) {
    proof = {};
    ProofNode* root = Root(goal);
    LinkOutcome outcome = LinkStoredProof(proof, bytes, *root, 1, kAllRules, formula::Arities{});
    EXPECT_EQ(outcome.verdict, LinkVerdict::kOtherSequent) << goal;
    EXPECT_EQ(harness::Utf8(outcome.storedSequent), "A,B├A&B");
    EXPECT_EQ(root->premiseCount, 0);
    EXPECT_EQ(root->ruleName.Str(), "**");
    EXPECT_EQ(tree::TaskNodeCount(proof), 1);
  }
}

TEST_F(ProofFileTest, DamagedFilesAreRefusedWithNothingHung) {
  const std::string long81 = "A├" + std::string(79, 'B');
  struct Case {
    std::string utf8;  // lines ended by "\n", written with CR LF
    ProofFileFault fault;
    int line;
  };
  const std::vector<Case> cases = {
      {"A├A\n├&\nx\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n4\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n-1\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n1 1\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n99999999999999999999\n", ProofFileFault::kBadPremiseCount, 3},
      {"A├A\n├&\n2\nB├A\nAx\n0\n", ProofFileFault::kEndsEarly, 7},
      {"A├A\n├&\n1\nB├A\nAx\n", ProofFileFault::kEndsEarly, 6},
      {"A├A\n├&\n1\nB├A\nAx", ProofFileFault::kEndsEarly, 6},
      {"A├A\n", ProofFileFault::kEndsEarly, 2},
      {"", ProofFileFault::kEndsEarly, 1},
      {"A├A\n├&\n1\n" + long81 + "\nAx\n0\n", ProofFileFault::kLineTooLong, 4},
      {"A├A\n├&\n1\n\nAx\n0\n", ProofFileFault::kNoSequent, 4},
      {"A├A\nAxx\n0\n", ProofFileFault::kBadRuleName, 2},
      {"A├A\n\n0\n", ProofFileFault::kBadRuleName, 2},
      {"A├A\n**\n1\nA├A\nAx\n0\n", ProofFileFault::kRuleDoesNotFit, 3},
      {"A├A\nAx\n1\nA├A\nAx\n0\n", ProofFileFault::kRuleDoesNotFit, 3},
      {"A├A\n├&\n0\n", ProofFileFault::kRuleDoesNotFit, 3},
      {"A├A\nAx\n0\nB├B\nAx\n0\n", ProofFileFault::kTextAfterProof, 4},
      // Sequents the text operations cannot take apart.
      {"A├A\n├&\n2\nA├A\nAx\n0\nA├((B\n**\n0\n", ProofFileFault::kBadSequent, 7},
      {"A├A\n├&\n1\nA,,B├A\nAx\n0\n", ProofFileFault::kBadSequent, 4},
      {"A├A\n├&\n1\nA,B├\n**\n0\n", ProofFileFault::kBadSequent, 4},
      {"A├A\n├&\n1\nA├B├C\n**\n0\n", ProofFileFault::kBadSequent, 4},
      {"A├A\n├&\n1\nA&├B\n**\n0\n", ProofFileFault::kBadSequent, 4},
      {"A├A\n├&\n1\nP[x├A\n**\n0\n", ProofFileFault::kBadSequent, 4},
      {"A├A\n├&\n1\nP[x],P[x,y]├A\n**\n0\n", ProofFileFault::kBadSequent, 4},
  };
  for (const Case& c : cases) {
    proof = {};
    ProofNode* root = Root("A├A");
    std::string bytes;
    for (char ch : Cp(c.utf8)) bytes += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    LinkOutcome outcome = LinkStoredProof(proof, bytes, *root, 1, kAllRules, formula::Arities{});
    EXPECT_EQ(outcome.verdict, LinkVerdict::kRefused) << c.utf8;
    EXPECT_EQ(outcome.check.fault, c.fault) << c.utf8;
    EXPECT_EQ(outcome.check.line, c.line) << c.utf8;
    EXPECT_EQ(FaultMessage(outcome.check.fault), msg::kProofFileDamaged);
    EXPECT_EQ(root->ruleName.Str(), "**") << c.utf8;
    EXPECT_EQ(root->premiseCount, 0) << c.utf8;
    EXPECT_EQ(tree::TaskNodeCount(proof), 1) << c.utf8;
  }
}

TEST_F(ProofFileTest, StepsTheProgramWouldNotHaveTakenAreRefusedWithTheirLine) {
  struct Case {
    std::string goal, utf8;  // lines ended by "\n", written with CR LF
    int line;
  };
  const std::vector<Case> cases = {
      {"A├B", "A├B\nAx\n0\n", 1},                              // no axiom
      {"A├B&C", "A├B&C\n├&\n2\nA├B\nAx\n0\nA├C\n**\n0\n", 4},  // the premise is no axiom
      {"A├B&C", "A├B&C\n├&\n2\nA├B\n**\n0\nA├B\n**\n0\n", 1},  // not the rule's premises
      {"A├B", "A├B\n&├\n1\nA├B\n**\n0\n", 1},                  // a rule that does not fit
      {"A├B", "A├B\nX3\n3\nA├B\n**\n0\nA├B\n**\n0\nA├B\n**\n0\n", 1},
  };
  for (const Case& c : cases) {
    proof = {};
    ProofNode* root = Root(c.goal);
    std::string bytes;
    for (char ch : Cp(c.utf8)) bytes += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    LinkOutcome outcome = LinkStoredProof(proof, bytes, *root, 1, kAllRules, formula::Arities{});
    EXPECT_EQ(outcome.verdict, LinkVerdict::kRefused) << c.utf8;
    EXPECT_EQ(outcome.check.fault, ProofFileFault::kNotARuleStep) << c.utf8;
    EXPECT_EQ(outcome.check.line, c.line) << c.utf8;
    EXPECT_EQ(FaultMessage(outcome.check.fault), msg::kNotARuleStep);
    EXPECT_TRUE(FaultNamesLine(outcome.check.fault));
    EXPECT_EQ(root->premiseCount, 0) << c.utf8;
    EXPECT_EQ(tree::TaskNodeCount(proof), 1) << c.utf8;
  }
}

TEST_F(ProofFileTest, ToleratesLineFeedsBlanksAndAnEndOfFileMark) {
  for (std::string utf8 :
       {"A,B├A\nS~\n1\nB,A├A\nAx\n0\n", "A,B├A\r\nS~\r\n 1 \r\nB,A├A\r\nAx\r\n0",
        "A,B├A\r\nS~\r\n1\r\nB,A├A\r\nAx\r\n0\r\n\r\n  \r\n",
        "A,B├A\r\nS~\r\n01\r\nB,A├A\r\nAx\r\n0\r\n\x1A", "A,B├A\r\nS~\r\n1\r\nB,A├A\r\nAx\r\n0\x1A",
        "A,B├A\r\nS~\r\n1\r\nB,A├A\r\nAx\r\n0\r\n\x1Arest of a DOS file"}) {
    proof = {};
    ProofNode* root = Root("A,B├A");
    EXPECT_EQ(LinkStoredProof(proof, Cp(utf8), *root, 1, kAllRules, formula::Arities{}).verdict,
              LinkVerdict::kLinked)
        << utf8;
    EXPECT_EQ(Shape(*root), (std::vector<std::string>{"A,B├A|S~|1|", "B,A├A|Ax|0|1"}));
  }
}

TEST_F(ProofFileTest, PremisesNeedNotKeepTheRulesOfStyleOfTypedFormulas) {
  // Superfluous parentheses, a variable quantified twice, a free variable beside a part that
  // quantifies it, and letters of other arities than elsewhere: a rule step can make them. The
  // file is read with arities of its own (the task's are not even at hand).
  for (std::string premise : {"A├(A)", "ÅxÅxP[x]├A", "P[x]&ÅxP[x]├A", "P[x]├P[x]"}) {
    StoredProof proof;
    EXPECT_TRUE(
        ReadStoredProof(Cp("A├A\r\n├&\r\n1\r\n" + premise + "\r\n**\r\n0\r\n"), 0, 1, proof).Ok())
        << premise;
  }
}

// The sequents of a chain of exchange steps: A,B├A and B,A├A by turns.
const char* Exchanged(int level) {
  return level % 2 == 0 ? "A,B├A" : "B,A├A";
}

// A chain of sequents, each the one premise of the one before, the last open.
std::string Chain(int levels) {
  std::string bytes;
  for (int i = 0; i < levels; ++i) bytes += Cp(std::string(Exchanged(i)) + "\r\nS~\r\n1\r\n");
  return bytes + Cp(std::string(Exchanged(levels)) + "\r\n**\r\n0\r\n");
}

TEST_F(ProofFileTest, AStoredProofMayReachTheFortiethLevelButNotBeyond) {
  struct Case {
    int targetDepth, levels;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{{0, 40, true},
                                         {0, 41, false},
                                         {5, 35, true},
                                         {5, 36, false},
                                         {40, 0, true},
                                         {40, 1, false}}) {
    StoredProof proof;
    ProofFileCheck check = ReadStoredProof(Chain(c.levels), c.targetDepth, 1, proof);
    EXPECT_EQ(check.Ok(), c.ok) << c.targetDepth << " " << c.levels;
    if (c.ok) {
      EXPECT_EQ(proof.nodes.size(), static_cast<size_t>(c.levels + 1));
    } else {
      EXPECT_EQ(check.fault, ProofFileFault::kTooDeep);
      EXPECT_EQ(check.line, 3 * (40 - c.targetDepth) + 3);  // the count of the node at level 40
      EXPECT_EQ(FaultMessage(check.fault), msg::kTreeTooDeep);
      EXPECT_TRUE(proof.nodes.empty());
    }
  }
  // The depth counts from the leaf the proof is hung at.
  ProofNode* node = Root(Exchanged(0));
  for (int level = 1; level <= 38; ++level) {
    Apply(node, "S~", {Exchanged(level)});
    node = node->premises[1];
  }
  EXPECT_EQ(LinkStoredProof(proof, Chain(3), *node, 39, kAllRules, formula::Arities{}).check.fault,
            ProofFileFault::kTooDeep);
  EXPECT_EQ(node->premiseCount, 0);
  ASSERT_EQ(LinkStoredProof(proof, Chain(2), *node, 39, kAllRules, formula::Arities{}).verdict,
            LinkVerdict::kLinked);
  EXPECT_EQ(node->premises[1]->premises[1]->path.Length(), 40);
}

TEST_F(ProofFileTest, TheWholeTreeHoldsAtMostTheNodeCap) {
  // Ten sequents: a root with three premises, each with two axioms above it.
  std::string bytes = Cp("A├A\r\nX3\r\n3\r\n");
  for (int k = 0; k < 3; ++k) bytes += Cp("A├A\r\n&├\r\n2\r\nA├A\r\nAx\r\n0\r\nA├A\r\nAx\r\n0\r\n");
  StoredProof proof;
  EXPECT_TRUE(ReadStoredProof(bytes, 0, kMaxTreeNodes - 9, proof).Ok());
  ProofFileCheck check = ReadStoredProof(bytes, 0, kMaxTreeNodes - 8, proof);
  EXPECT_EQ(check.fault, ProofFileFault::kTooManyNodes);
  EXPECT_EQ(check.line, 28);  // the tenth sequent does not fit
  EXPECT_EQ(FaultMessage(check.fault), msg::kProofTooLarge);
  // A stored open leaf adds nothing, even to a full tree.
  EXPECT_TRUE(ReadStoredProof(Cp("A├A\r\n**\r\n0\r\n"), 0, kMaxTreeNodes + 5, proof).Ok());
}

TEST_F(ProofFileTest, TheStoredSequentIsTheFirstLineCutTo80) {
  EXPECT_EQ(harness::Utf8(StoredSequent(Cp("A├B\r\nAx\r\n0\r\n"))), "A├B");
  EXPECT_EQ(StoredSequent(std::string(90, 'A') + "\r\n").Str(), std::string(80, 'A'));
  EXPECT_EQ(StoredSequent("A").Str(), "A");
  EXPECT_TRUE(StoredSequent("").Empty());
  // A first line longer than 80 whose start matches is still refused by the full check.
  ProofNode* root = Root("");
  root->text = Text<80>(std::string(80, 'A'));
  LinkOutcome outcome = LinkStoredProof(proof, std::string(81, 'A') + "\r\nAx\r\n0\r\n", *root, 1,
                                        kAllRules, formula::Arities{});
  EXPECT_EQ(outcome.verdict, LinkVerdict::kRefused);
  EXPECT_EQ(outcome.check.fault, ProofFileFault::kLineTooLong);
}

TEST(ProofFileNames, TypedNamesAreCutAndKeptInTheFolder) {
  struct Case {
    std::string typed;
    FileNameStatus status;
    std::string name;
  };
  const std::vector<Case> proofCases = {
      {"lemma", FileNameStatus::kOk, "lemma.PRF"},
      {"abcdefghijk", FileNameStatus::kOk, "abcdefgh.PRF"},
      {"abcdefgh/x", FileNameStatus::kOk, "abcdefgh.PRF"},  // the cut drops what follows
      {" ab ", FileNameStatus::kOk, "ab.PRF"},
      {"", FileNameStatus::kEmpty, ""},
      {"   ", FileNameStatus::kEmpty, ""},
      {"a/b", FileNameStatus::kRefused, ""},
      {"..\\x", FileNameStatus::kRefused, ""},
      {"/etc", FileNameStatus::kRefused, ""},
      {".", FileNameStatus::kRefused, ""},
      {"..", FileNameStatus::kRefused, ""},
  };
  for (const Case& c : proofCases) {
    TypedFileName n = ProofFileName(c.typed);
    EXPECT_EQ(n.status, c.status) << c.typed;
    EXPECT_EQ(n.name, c.name) << c.typed;
  }
}

TEST_F(ProofFileTest, WritingReplacesTheFileWhole) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("turnstile-prf-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  console::SetFileFolder(folder);
  console::WriteFileSafely("lemma.PRF", "an old and much longer file\r\n");
  ProofNode* root = PartialProof();
  WriteProofFile("lemma.PRF", *root);
  std::string back;
  ASSERT_TRUE(console::ReadWholeFile("lemma.PRF", back));
  EXPECT_EQ(back, ProofFileContents(*root));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);  // no new file left beside it
  console::SetFileFolder({});
  std::filesystem::remove_all(folder);
}

}  // namespace
