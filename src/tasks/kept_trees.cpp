#include "tasks/kept_trees.hpp"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/message_numbers.hpp"
#include "console/files.hpp"
#include "tasks/proof_file.hpp"
#include "tasks/status.hpp"
#include "tasks/task_proofs.hpp"
#include "tree/draw.hpp"
#include "tree/navigate.hpp"
#include "tree/node.hpp"
#include "ui/file_messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

namespace fs = std::filesystem;

constexpr char kKeptExtension[] = ".KEP";
// Far more than the trees of every task of a file: a larger file is none of the program's.
constexpr std::uintmax_t kMaxKeptBytes = 8u << 20;

// What the file of kept trees holds: no entries when nothing is there.
struct KeptFile {
  /// The file cannot be used: not a regular file, too large, unreadable, or not entries.
  bool unusable = false;
  std::vector<TaskProof> entries;
};

bool OnlyBlanks(const std::string& bytes) {
  return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The file is read only when it is a regular file of its own name (a link is not followed, a FIFO
// never opened) and of a size such files have.
KeptFile ReadKeptFile(const std::string& name) {
  KeptFile file;
  std::error_code ec;
  const fs::path path = console::PathOf(name);
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return file;
  std::string bytes;
  if (ec || status.type() != fs::file_type::regular || fs::file_size(path, ec) > kMaxKeptBytes ||
      ec || !console::ReadWholeFile(name, bytes) || bytes.find('\0') != std::string::npos) {
    file.unusable = true;
    return file;
  }
  if (OnlyBlanks(bytes)) return file;
  file.entries = ReadTaskProofs(bytes);
  // Text that does not begin an entry: some other file under the name.
  for (const TaskProof& e : file.entries)
    if (e.task == 0) file.unusable = true;
  return file;
}

// The entries written anew, or the file taken away when none is left. The kept trees are a
// copy of what is on the screen: a write that fails (a full disk) is shown once, and no tree is
// kept from then on, while the work goes on.
void WriteKeptFile(session::Session& session, const std::string& name,
                   const std::vector<TaskProof>& entries) {
  const std::string contents = TaskProofsContents(entries);
  try {
    if (contents.empty())
      console::RemoveFile(name);
    else
      console::WriteFileSafely(name, contents);
  } catch (const console::IoError& e) {
    session.keepTrees = false;
    ui::ShowWriteFault(session.texts.messages, e);
  }
}

bool KeptTask(const session::WorkState& work) {
  return work.TaskNumber >= 1 && work.TaskNumber <= session::kMaxTaskNumber;
}

// A tree with steps that is not proved yet.
bool InProgress(const tree::ProofNode& root) {
  return tree::LinkedPremises(root) > 0 && !root.proved;
}

std::string FileName(const session::Session& session) {
  return KeptTreesFileName(session.work.ResultsFileName);
}

// Whether a kept entry may be hung at the root: read whole, of the same goal, every step one the
// program would have taken in this task.
bool Acceptable(const session::Session& session, const TaskProof& entry) {
  if (!entry.check.Ok() || entry.proof.nodes.empty()) return false;
  if (!(entry.proof.nodes[0].text == session.proof.Root->text)) return false;
  return CheckStoredSteps(entry.proof, session.rules.level, session.proof.arities).Ok();
}

bool IsYes(base::Byte c) {
  return c == 'J' || c == 'Y';
}

// Hangs the kept tree at the root and shows it: the step count, the proof status with its
// truth-table check, the cursor on the first open sequent.
void HangKeptTree(session::Session& session, const StoredProof& kept) {
  tree::ProofState& proof = session.proof;
  HangStoredProof(proof, kept, *proof.Root);
  tree::CountNodes(proof, proof.Root);
  UpdateProofStatus(session, proof.Root);
  tree::ProofNode* open = tree::NextOpenSequent(proof.Root, nullptr);
  tree::MakeCurrent(proof, open ? *open : *proof.Root);
}

}  // namespace

std::string KeptTreesFileName(const base::Text<80>& resultsFileName) {
  std::string name = resultsFileName.Str();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name + kKeptExtension;
}

void KeepTree(session::Session& session) {
  const tree::ProofState& proof = session.proof;
  if (!session.keepTrees || !KeptTask(session.work) || !proof.Root) return;
  const std::string name = FileName(session);
  KeptFile file = ReadKeptFile(name);
  if (file.unusable) {
    session.keepTrees = false;
    return;
  }
  const int task = session.work.TaskNumber;
  if (InProgress(*proof.Root)) {
    PutTaskProof(file.entries, task, StoredProofOf(*proof.Root));
  } else {
    if (!FindTaskProof(file.entries, task)) return;
    DropTaskProof(file.entries, task);
  }
  WriteKeptFile(session, name, file.entries);
}

bool TreeIsKept(const session::Session& session) {
  return session.keepTrees && KeptTask(session.work) && session.proof.Root &&
         InProgress(*session.proof.Root);
}

bool OfferKeptTree(session::Session& session) {
  // Every task chosen looks at the file afresh.
  session.keepTrees = true;
  if (!KeptTask(session.work)) return false;
  const ui::MessageTable& messages = session.texts.messages;
  const std::string name = FileName(session);
  KeptFile file = ReadKeptFile(name);
  if (file.unusable) {
    session.keepTrees = false;
    ui::ShowRefusal(messages[msg::kKeptFileUnusable] + " " + name);
    return false;
  }
  const TaskProof* entry = FindTaskProof(file.entries, session.work.TaskNumber);
  if (!entry) return false;
  if (!Acceptable(session, *entry)) {
    // Left in the file as it is; the task's new tree takes its place at the first change.
    ui::ShowRefusal(messages[msg::kKeptTreeRefused]);
    return false;
  }
  const console::KeyPress answer =
      ui::AskChoice(messages[msg::kContinueKeptTree], base::Text<80>("JYEN"), 1, ui::MessageRow,
                    ui::kLightBlue, ui::kBlack);
  ui::ClearRows(ui::MessageRow, ui::MessageRow, ui::kBlack);
  if (!IsYes(answer.ch)) {
    DropTaskProof(file.entries, session.work.TaskNumber);
    WriteKeptFile(session, name, file.entries);
    return false;
  }
  HangKeptTree(session, entry->proof);
  return true;
}

}  // namespace tasks
