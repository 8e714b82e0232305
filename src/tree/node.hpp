// The proof node record and the small operations on the proof tree that the commands, the
// drawing, the rule steps, the proof files and the prover share.
//
// A task's nodes live in one region that starts with the root and is given back as a whole when
// the task is left; links are plain pointers into it. The rule table reuses the record for its
// schemata.
#pragma once

#include <cstdint>
#include <deque>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "ui/messages.hpp"

namespace tree {

using base::Text;

struct ProofNode;

/// The three premise links of a node, numbered 1 to 3 like the premises themselves.
struct PremiseLinks {
  ProofNode* link[3] = {nullptr, nullptr, nullptr};
  ProofNode*& operator[](int i) { return link[i - 1]; }
  ProofNode* operator[](int i) const { return link[i - 1]; }
};

/// One sequent of the proof tree.
struct ProofNode {
  /// The sequent: antecedent formulas separated by ",", the turnstile, the succedent.
  Text<80> text;
  /// Closed: an axiom, or premises that are all proved.
  bool proved = false;
  /// "**" while open, "Ax" or "A=" for an axiom, else the name of the rule applied.
  Text<2> ruleName;
  /// Number of premises, 0 to 3; only links 1 to premiseCount are followed.
  std::int16_t premiseCount = 0;
  PremiseLinks premises;
  /// The node whose premise this is; empty for the root.
  ProofNode* parent = nullptr;
  /// One digit "1" to "3" per level from the root: the premise number taken there.
  Text<40> path;
  /// The root: absolute column of its text. Others: start of the text relative to the start of
  /// the parent's text, as the last layout placed it.
  std::int16_t column = 0;
  /// Size of the shortest proof found by the prover, in sequents; 0 while not computed,
  /// kLengthNotFound when the prover could not find it.
  std::uint16_t shortestLength = 0;
};

/// The shortest length of a node whose length the prover could not find (no proof found, or
/// the search gave up or was stopped): it is not asked for again until the node gets a new rule.
inline constexpr std::uint16_t kLengthNotFound = 0xFFFF;

/// The deepest level a node can have: the path holds 40 digits.
inline constexpr int kMaxDepth = 40;

/// What the bar row under the root shows at its left end besides the step count: the task's
/// number and, when the task line gives one, its reference length as written.
struct BarLabel {
  int taskNumber = 0;
  bool hasReference = false;
  Text<3> reference;
};

/// The proof being worked on and its view on the screen. A copy is a snapshot of the proof: it
/// has nodes of its own, linked to each other as the original's are, and the same view.
struct ProofState {
  ProofState() = default;
  ProofState(const ProofState& other);
  ProofState& operator=(const ProofState& other);
  ProofState(ProofState&&) = default;
  ProofState& operator=(ProofState&&) = default;
  ~ProofState() = default;

  /// The task's region: every node of the task, the root first. Records of a deque never move
  /// when more are added, so links into it stay valid until the whole region is cleared.
  std::deque<ProofNode> nodes;
  /// The root of the current task's proof tree.
  ProofNode* Root = nullptr;
  /// The node the student works on; all node commands act on it.
  ProofNode* Current = nullptr;
  /// Screen column and row of the current node's text.
  int CurrentX = 0, CurrentY = 0;
  /// The drawn part of the tree: its lowest node, that node's screen place, the deepest level.
  ProofNode* ViewBase = nullptr;
  int ViewBaseX = 0, ViewBaseY = 0, ViewDepthLimit = 0;
  /// Number of nodes in the tree.
  int StepCount = 0;
  BarLabel bar;
  /// The number of arguments of each predicate letter within the task: the goal and every
  /// formula typed into the proof keep to them.
  formula::Arities arities;
};

/// A fresh record from the task's region (all fields at their empty values).
ProofNode* NewTaskNode(ProofState& proof);
/// Gives the whole region back; the links of the proof state that pointed into it become empty.
void ReleaseTaskNodes(ProofState& proof);
/// Number of records taken from the task's region.
int TaskNodeCount(const ProofState& proof);

/// Makes node a fresh root, keeping its text: open, no premises, no parent, empty path, its text
/// centred on the bottom row, no shortest length.
void MakeRoot(ProofNode& node);
/// A new open leaf of the task's region with the given sequent, hung in the parent's premise
/// link k (1-3). The parent's premise count and rule name are the caller's.
ProofNode* NewPremise(ProofState& proof, ProofNode& parent, int k, const Text<80>& text);
/// A new node read from a proof file, hung in the parent's premise link k (1-3), with empty
/// premise links for the premises still to be read; its proved flag is recomputed afterwards.
ProofNode* NewReadNode(ProofState& proof, ProofNode& parent, int k, const Text<80>& text,
                       const Text<2>& ruleName, std::int16_t premiseCount);
/// Takes the proof above a node away: open rule name, no premises, all links emptied. The
/// proved flag is the caller's.
void ReopenNode(ProofNode& node);

/// The premise links that may be followed: premiseCount kept within 0 to 3.
inline int FollowedPremises(const ProofNode& node) {
  return node.premiseCount < 0 ? 0 : node.premiseCount > 3 ? 3 : node.premiseCount;
}
/// The premises that are properly hung: links 1, 2, ... up to the premise count, as long as each
/// is set and lies one level above the node. Equals premiseCount in every tree the program builds.
int LinkedPremises(const ProofNode& node);
/// Number of ancestors of the node: the length of its path.
inline int Depth(const ProofNode& node) {
  return node.path.Length();
}
/// The node's place among its parent's premises (1-3): the last digit of its path; 0 for the root.
inline int PositionAmongPremises(const ProofNode& node) {
  return node.path.Empty() ? 0 : node.path.Last() - '0';
}
/// The ancestor of node that lies levels nearer the root (the root when there are fewer).
ProofNode* AncestorAbove(ProofNode* node, int levels);

/// Whether premises may be hung above the node: it lies above the deepest level.
inline bool CanHavePremises(const ProofNode& node) {
  return Depth(node) < kMaxDepth;
}
/// CanHavePremises, and when it fails the refusal (message 71) on the message row, a beep and a
/// key.
bool CheckRoomForPremises(const ui::MessageTable& messages, const ProofNode& node);

/// The deepest node that is an ancestor of both (a node is its own ancestor), found by comparing
/// paths. An empty argument gives the other.
ProofNode* CommonAncestor(ProofNode* a, ProofNode* b);
/// Number of nodes in the subtree, node included. On the root the count becomes the step count
/// and is shown on the bar row.
int CountNodes(ProofState& proof, ProofNode* node);

}  // namespace tree
