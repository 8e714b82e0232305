// Building proof trees directly for the tests of the tree's layout, drawing and navigation.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/screen.hpp"
#include "harness/session.hpp"
#include "session/session.hpp"
#include "tree/node.hpp"

namespace treetest {

/// A new root of the proof's region with the sequent (UTF-8 notation).
inline tree::ProofNode* NewRoot(tree::ProofState& proof, std::string_view utf8) {
  tree::ProofNode* root = tree::NewTaskNode(proof);
  root->text = harness::T(utf8);
  tree::MakeRoot(*root);
  return root;
}
/// Applies a rule to node: its name and one open premise per text.
inline void Apply(tree::ProofState& proof, tree::ProofNode* node, std::string_view rule,
                  std::initializer_list<std::string_view> premises) {
  node->ruleName = harness::T(rule);
  node->premiseCount = static_cast<std::int16_t>(premises.size());
  int k = 0;
  for (std::string_view p : premises) tree::NewPremise(proof, *node, ++k, harness::T(p));
}
/// Closes a leaf as an axiom.
inline void Close(tree::ProofNode* node, std::string_view rule = "Ax") {
  node->ruleName = harness::T(rule);
  node->proved = true;
}

/// A fresh screen and a fresh program state for every test.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override { console::SetTextMode(80); }
  void TearDown() override { console::SetBackend(nullptr); }

  /// A root with the sequent (UTF-8 notation), made current.
  tree::ProofNode* MakeRootNode(std::string_view utf8) {
    tree::ProofNode* root = NewRoot(proof, utf8);
    proof.Root = root;
    proof.Current = root;
    return root;
  }
  void Apply(tree::ProofNode* node, std::string_view rule,
             std::initializer_list<std::string_view> premises) {
    treetest::Apply(proof, node, rule, premises);
  }
  static void Close(tree::ProofNode* node, std::string_view rule = "Ax") {
    treetest::Close(node, rule);
  }
  /// A text of n characters (letters, no blanks), distinct per seed.
  static std::string Letters(int n, char seed = 'a') {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(seed + i % 20);
    return s;
  }

  /// Row y of the screen as UTF-8 with every column.
  static std::string RowText(int y) { return harness::Utf8(console::RowBytes(y)); }
  /// Columns x1..x2 of row y as UTF-8.
  static std::string Cells(int x1, int x2, int y) {
    return harness::Utf8(console::RowBytes(y).substr(x1 - 1, x2 - x1 + 1));
  }
  static const console::Cell& CellAt(int x, int y) { return console::TheScreen().At(x, y); }

  /// The program's state: the proof, the work, the texts (their defaults), the rule table.
  session::Session state;
  tree::ProofState& proof = state.proof;
  session::WorkState& work = state.work;
};

}  // namespace treetest
