#include "tasks/proof_file.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/files.hpp"
#include "formula/syntax.hpp"
#include "rules/axioms.hpp"
#include "rules/step_check.hpp"

namespace tasks {
namespace {

constexpr char kLineEnd[] = "\r\n";
// DOS editors may end a text file with this byte; it is no part of the proof.
constexpr char kEndOfFileMark = 0x1A;

// The three lines of one node.
void AppendLines(std::string& out, const Text<80>& sequent, const Text<2>& ruleName,
                 int premiseCount) {
  out += sequent.Str();
  out += kLineEnd;
  out += ruleName.Str();
  out += kLineEnd;
  out += std::to_string(premiseCount);
  out += kLineEnd;
}

void AppendNode(std::string& out, const tree::ProofNode& node) {
  const int n = tree::LinkedPremises(node);
  AppendLines(out, node.text, node.ruleName, n);
  for (int k = 1; k <= n; ++k) AppendNode(out, *node.premises[k]);
}

std::string_view WithoutEndMark(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == kEndOfFileMark) bytes.remove_suffix(1);
  return bytes;
}

// The lines of a file one after another: LF or CR LF ends a line, and a last line without a
// line end counts as a line.
struct LineCursor {
  std::string_view bytes;
  size_t pos = 0;
  int number = 0;  // of the line read last

  bool Next(std::string_view& line) {
    if (pos >= bytes.size()) return false;
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++number;
    return true;
  }
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A premise count: a decimal number from 0 to 3, blanks around it allowed; -1 otherwise.
int PremiseCountOf(std::string_view line) {
  std::string_view digits = Trimmed(line);
  if (digits.empty()) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > 3) return -1;
  }
  return value;
}

// Every node is open ("**", no premises), an axiom (a name beginning with "A", no premises) or
// a rule step (any other name, with premises): the rest of the program relies on it.
bool RuleFits(const Text<2>& ruleName, int premiseCount) {
  const bool leafName = ruleName == rules::kOpenName || rules::IsAxiomName(ruleName);
  return leafName == (premiseCount == 0);
}

// Whether a formula is one the text operations can take apart. The checker's rules of style
// (superfluous parentheses, a variable quantified twice or free beside a part that quantifies
// it) come after its checks of the structure and are not asked for here, since premises made
// by rule steps need not keep them.
bool FormulaTakesApart(const Text<80>& formula, formula::Arities& arities) {
  const formula::SyntaxVerdict verdict = formula::CheckFormula(formula, 1, arities);
  return verdict.ok || verdict.messageNumber == msg::kSuperfluousParentheses ||
         verdict.messageNumber == msg::kQuantifiedTwice ||
         verdict.messageNumber == msg::kQuantifiedAndFreeNext;
}

// Whether a stored sequent is one the text operations can take apart, as they can every sequent
// typed or made by a rule step; anything else would stop the program at the first step on it.
// Every formula is checked on its own, with a table of arities for the sequent alone.
bool TakesApart(const Text<80>& sequent) {
  formula::Arities arities;
  const int n = sequent.Length();
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  if (turnstile == 0 || turnstile != sequent.LastPos(cp437::kTurnstile) || turnstile == n)
    return false;
  int start = 1, brackets = 0;
  for (int i = 1; i < turnstile; ++i) {
    if (sequent[i] == '[') ++brackets;
    if (sequent[i] == ']') --brackets;
    if (sequent[i] == ',' && brackets == 0) {
      if (i == start || !FormulaTakesApart(sequent.Copy(start, i - start), arities)) return false;
      start = i + 1;
    }
  }
  if (turnstile > 1 &&
      (start == turnstile || !FormulaTakesApart(sequent.Copy(start, turnstile - start), arities)))
    return false;
  return FormulaTakesApart(sequent.Copy(turnstile + 1, n - turnstile), arities);
}

struct ProofReader {
  LineCursor lines;
  int targetDepth = 0;
  int treeNodes = 1;
  StoredProof& proof;
  ProofFileCheck check;

  bool Fail(ProofFileFault fault, int line) {
    check = ProofFileCheck{fault, line};
    return false;
  }

  bool NextLine(std::string_view& line) {
    if (!lines.Next(line)) return Fail(ProofFileFault::kEndsEarly, lines.number + 1);
    if (line.size() > 80) return Fail(ProofFileFault::kLineTooLong, lines.number);
    return true;
  }

  // One node and, depth first, the premises it announces.
  bool ReadNode(int depth) {
    std::string_view sequent, rule, count;
    if (!NextLine(sequent)) return false;
    const int sequentLine = lines.number;
    if (sequent.empty()) return Fail(ProofFileFault::kNoSequent, sequentLine);
    // The first sequent is the open leaf's own.
    if (!proof.nodes.empty() && !TakesApart(Text<80>(sequent)))
      return Fail(ProofFileFault::kBadSequent, sequentLine);
    if (!NextLine(rule)) return false;
    if (rule.empty() || rule.size() > 2) return Fail(ProofFileFault::kBadRuleName, lines.number);
    if (!NextLine(count)) return false;
    const int premiseCount = PremiseCountOf(count);
    if (premiseCount < 0) return Fail(ProofFileFault::kBadPremiseCount, lines.number);
    const Text<2> ruleName(rule);
    if (!RuleFits(ruleName, premiseCount))
      return Fail(ProofFileFault::kRuleDoesNotFit, lines.number);
    // The first stored node takes the place of the open leaf; every other one is new.
    const int added = static_cast<int>(proof.nodes.size());
    if (added > 0 && treeNodes + added > kMaxTreeNodes)
      return Fail(ProofFileFault::kTooManyNodes, sequentLine);
    if (premiseCount > 0 && targetDepth + depth + 1 > tree::kMaxDepth)
      return Fail(ProofFileFault::kTooDeep, lines.number);
    proof.nodes.push_back(
        StoredNode{Text<80>(sequent), ruleName, static_cast<std::int16_t>(premiseCount)});
    for (int k = 1; k <= premiseCount; ++k)
      if (!ReadNode(depth + 1)) return false;
    return true;
  }

  // After the proof only blank lines may follow, or an end-of-file mark and whatever is after
  // it. Anything else means the premise counts do not describe the file: a lowered count would
  // otherwise drop a whole subproof without a word.
  bool ReadRest() {
    std::string_view line;
    while (lines.Next(line)) {
      if (!line.empty() && line.front() == kEndOfFileMark) return true;
      if (!Trimmed(line).empty()) return Fail(ProofFileFault::kTextAfterProof, lines.number);
    }
    return true;
  }
};

void HangPremises(tree::ProofState& tree, const StoredProof& proof, size_t& next,
                  tree::ProofNode& node) {
  for (int k = 1; k <= node.premiseCount && next < proof.nodes.size(); ++k) {
    const StoredNode& stored = proof.nodes[next++];
    tree::ProofNode* premise =
        tree::NewReadNode(tree, node, k, stored.text, stored.ruleName, stored.premiseCount);
    HangPremises(tree, proof, next, *premise);
  }
}

}  // namespace

msg::Number FaultMessage(ProofFileFault fault) {
  switch (fault) {
    case ProofFileFault::kNone:
      return msg::kNone;
    case ProofFileFault::kTooDeep:
      return msg::kTreeTooDeep;
    case ProofFileFault::kTooManyNodes:
      return msg::kProofTooLarge;
    case ProofFileFault::kNotARuleStep:
      return msg::kNotARuleStep;
    default:
      return msg::kProofFileDamaged;
  }
}

std::string ProofFileFaultText(ProofFileFault fault) {
  switch (fault) {
    case ProofFileFault::kNone:
      return {};
    case ProofFileFault::kEndsEarly:
      return "the file ends before the last premise of its proof";
    case ProofFileFault::kLineTooLong:
      return "the line is longer than 80 characters";
    case ProofFileFault::kNoSequent:
      return "a sequent is missing";
    case ProofFileFault::kBadSequent:
      return "the sequent is not well formed";
    case ProofFileFault::kBadRuleName:
      return "the rule name is empty or longer than two characters";
    case ProofFileFault::kBadPremiseCount:
      return "the premise count is not a number from 0 to 3";
    case ProofFileFault::kRuleDoesNotFit:
      return "the premise count does not fit the rule name";
    case ProofFileFault::kTextAfterProof:
      return "text follows the end of the proof";
    case ProofFileFault::kTooDeep:
      return "the proof is deeper than the 40 levels of a tree";
    case ProofFileFault::kTooManyNodes:
      return "the proof has more sequents than a tree takes (" + std::to_string(kMaxTreeNodes) +
             ")";
    case ProofFileFault::kNotARuleStep:
      return "the step from this sequent is not one of the program's rules";
  }
  return {};
}

bool FaultNamesLine(ProofFileFault fault) {
  const msg::Number message = FaultMessage(fault);
  return message == msg::kProofFileDamaged || message == msg::kNotARuleStep;
}

std::string ProofFileContents(const tree::ProofNode& root) {
  std::string out;
  AppendNode(out, root);
  return out;
}

std::string ProofFileContents(const StoredProof& proof) {
  std::string out;
  for (const StoredNode& node : proof.nodes)
    AppendLines(out, node.text, node.ruleName, node.premiseCount);
  return out;
}

void WriteProofFile(std::string_view name, const tree::ProofNode& root) {
  console::WriteFileSafely(name, ProofFileContents(root));
}

Text<80> StoredSequent(std::string_view bytes) {
  LineCursor lines{WithoutEndMark(bytes)};
  std::string_view first;
  return lines.Next(first) ? Text<80>(first) : Text<80>();
}

ProofFileCheck ReadStoredProof(std::string_view bytes, int targetDepth, int treeNodes,
                               StoredProof& proof) {
  proof.nodes.clear();
  ProofReader reader{LineCursor{WithoutEndMark(bytes)}, targetDepth, treeNodes, proof, {}};
  if (!reader.ReadNode(0) || !reader.ReadRest()) proof.nodes.clear();
  return reader.check;
}

bool StoredSequentTakesApart(const Text<80>& sequent) {
  return TakesApart(sequent);
}

ProofFileCheck CheckStoredSteps(const StoredProof& proof, rules::LanguageLevel level,
                                const formula::Arities& arities) {
  // Where each node's premises stand: the node after it, then after each premise's subtree.
  const size_t n = proof.nodes.size();
  std::vector<size_t> end(n);
  for (size_t i = n; i-- > 0;) {
    size_t next = i + 1;
    for (int k = 0; k < proof.nodes[i].premiseCount && next < n; ++k) next = end[next];
    end[i] = next;
  }
  for (size_t i = 0; i < n; ++i) {
    const StoredNode& node = proof.nodes[i];
    Text<80> premises[3];
    size_t next = i + 1;
    for (int k = 0; k < node.premiseCount && k < 3 && next < n; ++k) {
      premises[k] = proof.nodes[next].text;
      next = end[next];
    }
    if (!rules::IsRuleStep(node.text, node.ruleName, premises, node.premiseCount, level, arities))
      return ProofFileCheck{ProofFileFault::kNotARuleStep, static_cast<int>(3 * i + 1)};
  }
  return {};
}

void HangStoredProof(tree::ProofState& tree, const StoredProof& proof, tree::ProofNode& node) {
  if (proof.nodes.empty()) return;
  node.ruleName = proof.nodes[0].ruleName;
  node.premiseCount = proof.nodes[0].premiseCount;
  node.premises = tree::PremiseLinks{};
  size_t next = 1;
  HangPremises(tree, proof, next, node);
}

LinkOutcome LinkStoredProof(tree::ProofState& tree, std::string_view bytes, tree::ProofNode& node,
                            int treeNodes, rules::LanguageLevel level,
                            const formula::Arities& arities) {
  LinkOutcome outcome;
  if (WithoutEndMark(bytes).empty()) {
    outcome.check = ProofFileCheck{ProofFileFault::kEndsEarly, 1};
    return outcome;
  }
  outcome.storedSequent = StoredSequent(bytes);
  if (!(outcome.storedSequent == node.text)) {
    outcome.verdict = LinkVerdict::kOtherSequent;
    return outcome;
  }
  StoredProof proof;
  outcome.check = ReadStoredProof(bytes, tree::Depth(node), treeNodes, proof);
  if (outcome.check.Ok()) outcome.check = CheckStoredSteps(proof, level, arities);
  if (!outcome.check.Ok()) return outcome;
  HangStoredProof(tree, proof, node);
  outcome.verdict = LinkVerdict::kLinked;
  return outcome;
}

TypedFileName FileNameOf(std::string_view typed, int maxLength, std::string_view extension) {
  std::string_view cut = Trimmed(typed.substr(0, static_cast<size_t>(maxLength)));
  TypedFileName result;
  if (cut.empty()) return result;
  std::string name(cut);
  name += extension;
  result.status = cut == "." || cut == ".." || !console::IsPlainFileName(name)
                      ? FileNameStatus::kRefused
                      : FileNameStatus::kOk;
  if (result.status == FileNameStatus::kOk) result.name = name;
  return result;
}

TypedFileName ProofFileName(std::string_view typed) {
  return FileNameOf(typed, kProofNameLength, kProofExtension);
}

}  // namespace tasks
