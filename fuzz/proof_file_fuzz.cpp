// Fuzzes the reading of proof files with arbitrary bytes, linked at an open leaf whose depth the
// first byte chooses; every step of the file is checked against the rules. A refused file must
// leave the tree as it was; an accepted one must hang a
// tree that keeps every rule of the tree (at most 40 levels, premise counts 0 to 3, the nodes
// linked to their parents, sequents that the text operations take apart) and is written back as
// a file that links to the same tree again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/sequent_check.hpp"
#include "reasoning/truth_table.hpp"
#include "rules/axioms.hpp"
#include "rules/definitions.hpp"
#include "tasks/proof_file.hpp"
#include "tree/node.hpp"

namespace {

using tree::ProofNode;

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

// A chain of depth levels above a root whose last node is an open leaf with the sequent given.
ProofNode* OpenLeaf(tree::ProofState& proof, int depth, const base::Text<80>& sequent) {
  proof = {};
  ProofNode* node = tree::NewTaskNode(proof);
  node->text = depth == 0 ? sequent : base::Text<80>("A");
  tree::MakeRoot(*node);
  for (int level = 1; level <= depth; ++level) {
    node->ruleName = base::Text<2>("W");
    node->premiseCount = 1;
    node = tree::NewPremise(proof, *node, 1, level == depth ? sequent : base::Text<80>("A"));
  }
  return node;
}

// The axiom test takes every formula of the sequent apart, the truth table every propositional
// one; a sequent they cannot read would end the program with an internal error.
void TakeApart(const ProofNode& node) {
  base::Text<2> name;
  formula::NotAFormula fault;
  rules::RecogniseAxiom(node.text, formula::Arities{}, name, fault);
  Expect(!fault.found);
  if (!node.text.Contains('[') && !node.text.Contains('=')) reasoning::SequentIsValid(node.text);
}

int CheckTree(const ProofNode& node, bool linked = false) {
  Expect(tree::Depth(node) <= tree::kMaxDepth);
  if (linked) TakeApart(node);
  Expect(node.premiseCount >= 0 && node.premiseCount <= 3);
  Expect(!node.text.Empty());
  int count = 1;
  for (int k = 1; k <= node.premiseCount; ++k) {
    const ProofNode* premise = node.premises[k];
    Expect(premise && premise->parent == &node);
    Expect(premise->path.Length() == node.path.Length() + 1 && premise->path.Last() == '0' + k);
    count += CheckTree(*premise, true);
  }
  return count;
}

}  // namespace

// A link checks every step against the task's rules: all of them here.
constexpr rules::LanguageLevel kAllRules = rules::LanguageLevel::kEquality;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int depth = data[0] % (tree::kMaxDepth + 1);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  tree::ProofState proof;
  ProofNode* leaf = OpenLeaf(proof, depth, tasks::StoredSequent(bytes));
  // An open leaf of the program's tree always holds a well-formed sequent.
  formula::Arities arities;
  const bool wellFormed = formula::CheckSequent(leaf->text, 1, arities).ok;
  if (!wellFormed) return 0;
  const int before = tree::TaskNodeCount(proof);
  tasks::LinkOutcome outcome =
      tasks::LinkStoredProof(proof, bytes, *leaf, before, kAllRules, formula::Arities{});
  if (outcome.verdict != tasks::LinkVerdict::kLinked) {
    Expect(tree::TaskNodeCount(proof) == before);
    Expect(leaf->premiseCount == 0 && leaf->ruleName == "**");
    return 0;
  }
  const int hung = CheckTree(*leaf);
  Expect(before - 1 + hung <= tasks::kMaxTreeNodes);
  Expect(tree::TaskNodeCount(proof) == before - 1 + hung);

  const std::string written = tasks::ProofFileContents(*leaf);
  const base::Text<80> sequent = leaf->text;
  ProofNode* again = OpenLeaf(proof, depth, sequent);
  Expect(tasks::LinkStoredProof(proof, written, *again, tree::TaskNodeCount(proof), kAllRules,
                                formula::Arities{})
             .verdict == tasks::LinkVerdict::kLinked);
  Expect(tasks::ProofFileContents(*again) == written);
  return 0;
}
