// Building the premises of a rule step and hanging them under the current node.
#pragma once

namespace rules {

/// Builds the premises of the selected rule from the current sequent and hangs them under the
/// current node as open leaves. False, with the tree unchanged, when a premise would not fit on
/// a line or the node is at the deepest level; the refusal has been shown. The caller then
/// recomputes the proof status.
bool ApplySelectedRule();

}  // namespace rules
