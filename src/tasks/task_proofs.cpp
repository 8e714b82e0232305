/*
 * Keeps stored proofs by task number and converts them to and from file text. ReadTaskProofs
 * splits the bytes at the mark lines and gives each body to ReadStoredProof, keeping faulty
 * entries with their fault. StoredProofOf flattens a proof tree into a node list, PutTaskProof and
 * DropTaskProof change the entries, and TaskProofsContents writes them out again.
 */
#include "tasks/task_proofs.hpp"

#include <algorithm>
#include <charconv>

namespace tasks {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kMark = kTaskProofMark;

// A node comes before the whole subtree of each premise, so the premise counts alone give the
// shape back. A root with premises B and D, where B rests on C, is stored as root 2, B 1, C 0, D
// 0.
void AppendStored(const tree::ProofNode& node, StoredProof& proof) {
  const int n = tree::LinkedPremises(node);
  proof.nodes.push_back(StoredNode{node.text, node.ruleName, static_cast<std::int16_t>(n)});
  for (int k = 1; k <= n; ++k) AppendStored(*node.premises[k], proof);
}

// The task number of an entry's first line, 0 when it is none.
int TaskOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.substr(0, kMark.size()) != kMark) return 0;
  line.remove_prefix(kMark.size());
  int task = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), task);
  // The number must fill the rest of the line: "12x", an empty rest, 0 and a number too large for
  // an int all give 0.
  if (error != std::errc() || end != line.data() + line.size() || task < 1) return 0;
  return task;
}

bool IsMarkLine(std::string_view bytes, size_t pos) {
  return bytes.substr(pos, kMark.size()) == kMark;
}

}  // namespace

std::vector<TaskProof> ReadTaskProofs(std::string_view bytes) {
  std::vector<TaskProof> entries;
  size_t pos = 0;
  int line = 1;
  while (pos < bytes.size()) {
    // One entry: its mark line (if any), then every line up to the next mark line.
    TaskProof entry;
    const int firstLine = line;
    size_t start = pos;
    if (IsMarkLine(bytes, pos)) {
      size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) end = bytes.size();
      entry.task = TaskOf(bytes.substr(pos, end - pos));
      // A mark line that ends the file without a line end leaves nothing after it.
      pos = std::min(end + 1, bytes.size());
      ++line;
      start = pos;
    }
    while (pos < bytes.size() && !IsMarkLine(bytes, pos)) {
      size_t end = bytes.find('\n', pos);
      // Without a last line end this makes pos land exactly on the end of the bytes, which stops
      // both loops.
      if (end == std::string_view::npos) end = bytes.size() - 1;
      pos = end + 1;
      ++line;
    }
    const std::string_view body = bytes.substr(start, std::min(pos, bytes.size()) - start);
    const int bodyLine = entry.task > 0 ? firstLine + 1 : firstLine;
    if (entry.task == 0) {
      // Text before the first mark line, or under a mark without a valid number, becomes an entry
      // of task 0 whose body is not read.
      entry.check = ProofFileCheck{ProofFileFault::kNoSequent, firstLine};
    } else {
      entry.check = ReadStoredProof(body, 0, 1, entry.proof);
      if (!entry.check.Ok()) entry.check.line += bodyLine - 1;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Of several entries for one task the first is found, the same one PutTaskProof replaces. The
// pointer leads into the vector and holds only until entries are added or removed.
const TaskProof* FindTaskProof(const std::vector<TaskProof>& entries, int task) {
  for (const TaskProof& e : entries)
    if (e.task == task) return &e;
  return nullptr;
}

StoredProof StoredProofOf(const tree::ProofNode& root) {
  StoredProof proof;
  AppendStored(root, proof);
  return proof;
}

std::string TaskProofsContents(const std::vector<TaskProof>& entries) {
  std::string out;
  for (const TaskProof& e : entries) {
    // Entries without a task number or without nodes are left out, so they are gone once the
    // contents are written back.
    if (e.task < 1 || e.proof.nodes.empty()) continue;
    out += kMark;
    out += std::to_string(e.task);
    out += kLineEnd;
    for (const StoredNode& n : e.proof.nodes) {
      out += n.text.Str();
      out += kLineEnd;
      out += n.ruleName.Str();
      out += kLineEnd;
      out += std::to_string(n.premiseCount);
      out += kLineEnd;
    }
  }
  return out;
}

void PutTaskProof(std::vector<TaskProof>& entries, int task, StoredProof proof) {
  for (TaskProof& e : entries)
    if (e.task == task) {
      e.proof = std::move(proof);
      // The old finding belonged to the replaced proof; the entry gets the same default check as a
      // new one.
      e.check = {};
      return;
    }
  TaskProof e;
  e.task = task;
  e.proof = std::move(proof);
  entries.push_back(std::move(e));
}

void DropTaskProof(std::vector<TaskProof>& entries, int task) {
  std::erase_if(entries, [task](const TaskProof& e) { return e.task == task; });
}

}  // namespace tasks
