// Proof files: a proof tree, finished or not, saved as three lines per sequent in pre-order and
// hung back above an open sequent of any tree.
//
// A proof file holds, for each node and then for each of its premises in order, the node's
// sequent, its rule name and its premise count, each line ended by CR LF, in code page 437,
// with nothing before or after. Reading a file checks all of it before anything is hung into
// the student's tree, so a damaged file changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "rules/definitions.hpp"
#include "tree/node.hpp"

namespace tasks {

using base::Text;

/// The most sequents a proof tree may hold once a stored proof is linked into it. Recorded proof
/// lengths are 16-bit numbers and a printout grows with the tree's width; a student's own proof
/// stays far below this.
inline constexpr int kMaxTreeNodes = 1000;

/// The largest file read as a proof file: one of a tree of kMaxTreeNodes sequents is far smaller.
inline constexpr std::size_t kLargestProofFile = std::size_t{1} << 20;

/// The most characters of a proof file's name as typed, and its extension.
inline constexpr int kProofNameLength = 8;
inline constexpr char kProofExtension[] = ".PRF";

/// One sequent of a stored proof as its file holds it.
struct StoredNode {
  Text<80> text;
  Text<2> ruleName;
  std::int16_t premiseCount = 0;
};

/// A stored proof that has passed every check: its nodes in pre-order, the first one the
/// sequent it proves.
struct StoredProof {
  std::vector<StoredNode> nodes;
};

/// Why a proof file is refused.
enum class ProofFileFault {
  kNone,
  /// The file ends before the last announced premise (or holds nothing at all).
  kEndsEarly,
  /// A line of more than 80 characters.
  kLineTooLong,
  /// An empty line where a sequent is due.
  kNoSequent,
  /// A sequent that is not well formed: the text operations could not take it apart.
  kBadSequent,
  /// A rule name line that is empty or longer than two characters.
  kBadRuleName,
  /// A premise count that is not a number from 0 to 3.
  kBadPremiseCount,
  /// A rule name and premise count that do not go together: an open node ("**") or an axiom
  /// with premises, or a rule step without them.
  kRuleDoesNotFit,
  /// Text after the last sequent of the proof.
  kTextAfterProof,
  /// A sequent that would lie deeper than the tree's 40 levels.
  kTooDeep,
  /// More sequents than the tree can take (kMaxTreeNodes in all).
  kTooManyNodes,
  /// A step the program would not have taken: an axiom that is none, or premises that the
  /// rule named does not give (a file made or changed outside the program).
  kNotARuleStep,
};

/// The verdict on a proof file: no fault, or the first fault and the line (from 1) it is in.
struct ProofFileCheck {
  ProofFileFault fault = ProofFileFault::kNone;
  int line = 0;
  bool Ok() const { return fault == ProofFileFault::kNone; }
};

/// The number of the message that tells the student about a fault: the tree too deep, too large,
/// a damaged file or a step that is not a rule step (whose messages the line number follows).
msg::Number FaultMessage(ProofFileFault fault);
/// A fault in the teacher's words ("the premise count is not a number from 0 to 3").
std::string ProofFileFaultText(ProofFileFault fault);
/// Whether the line of the fault follows its message.
bool FaultNamesLine(ProofFileFault fault);

/// The bytes of the proof file of the tree above root (root included).
std::string ProofFileContents(const tree::ProofNode& root);
/// The bytes of the proof file of a stored proof (its nodes in pre-order).
std::string ProofFileContents(const StoredProof& proof);
/// Writes the proof file of the tree above root. The new file replaces an old one only once it
/// is complete. IoError on failure.
void WriteProofFile(std::string_view name, const tree::ProofNode& root);

/// The sequent a proof file stores first, which a link compares with the open sequent: the first
/// line, cut to 80 characters.
Text<80> StoredSequent(std::string_view bytes);
/// Reads and checks a whole proof file for hanging at a node of depth targetDepth in a tree of
/// treeNodes sequents. On success proof holds the stored tree; otherwise it is left empty.
ProofFileCheck ReadStoredProof(std::string_view bytes, int targetDepth, int treeNodes,
                               StoredProof& proof);
/// Whether a sequent is one the text operations can take apart, as every stored sequent after
/// the first must be (the first is the open leaf's own when the proof is linked). Each formula is
/// checked on its own, with a table of arities for the sequent alone.
bool StoredSequentTakesApart(const Text<80>& sequent);
/// Checks that every step of a stored proof is one the program would have taken in a task of
/// this language level and these arities: each axiom an axiom, each rule's premises the ones it
/// gives. The first step that is not (in the order of the file) is the fault, with the line of
/// its sequent.
ProofFileCheck CheckStoredSteps(const StoredProof& proof, rules::LanguageLevel level,
                                const formula::Arities& arities);
/// Hangs a checked stored proof above an open leaf of the tree with the same sequent: the leaf
/// takes the first stored node's rule name and premise count, and the others become new nodes
/// of the task's region with their parents, paths and premise links set and no shortest length.
/// Proved flags and columns are left to the proof status and the layout.
void HangStoredProof(tree::ProofState& tree, const StoredProof& proof, tree::ProofNode& node);

/// What linking a proof file at a node came to.
enum class LinkVerdict {
  /// The stored proof hangs above the node now.
  kLinked,
  /// The file proves another sequent (storedSequent); nothing changed.
  kOtherSequent,
  /// The file is refused for check.fault; nothing changed.
  kRefused,
};

/// The outcome of LinkStoredProof.
struct LinkOutcome {
  LinkVerdict verdict = LinkVerdict::kRefused;
  Text<80> storedSequent;
  ProofFileCheck check;
};

/// Links the proof file's bytes at an open leaf of a tree of treeNodes sequents: compares the
/// stored sequent with the leaf's, checks the whole file and every step in it, and only then
/// hangs the stored proof.
LinkOutcome LinkStoredProof(tree::ProofState& tree, std::string_view bytes, tree::ProofNode& node,
                            int treeNodes, rules::LanguageLevel level,
                            const formula::Arities& arities);

/// What the student typed for a file name came to.
enum class FileNameStatus {
  /// Nothing but blanks: the name is asked again.
  kEmpty,
  /// A name that would reach outside the program's folder: treated like a missing file.
  kRefused,
  kOk,
};

/// A typed file name with its extension added.
struct TypedFileName {
  FileNameStatus status = FileNameStatus::kEmpty;
  std::string name;
};

/// The file a typed name means: cut to maxLength characters, blanks around it dropped, the
/// extension added; refused when it holds a path separator or is "." or "..".
TypedFileName FileNameOf(std::string_view typed, int maxLength, std::string_view extension);
/// The proof file a typed name means: at most 8 characters, ".PRF" added.
TypedFileName ProofFileName(std::string_view typed);

}  // namespace tasks
