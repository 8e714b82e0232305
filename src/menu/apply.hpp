// Applying the chosen rule: its premises hung under the current node.
#pragma once

#include "menu/menu.hpp"

namespace menu {

/// Builds the premises of the selected rule from the current sequent with the parameters of the
/// dialogue and hangs them under the current node as open leaves. False, with the tree
/// unchanged, when a premise would not fit on a line or the node is at the deepest level; the
/// refusal has been shown. The caller then recomputes the proof status.
bool ApplySelectedRule(RuleStep& step);

}  // namespace menu
