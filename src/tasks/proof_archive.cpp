/*
 * Derives the archive's name from the results file's and updates one task's proof in it. An update
 * reads the whole archive into entries, puts the new proof among them and writes everything back.
 * A missing archive counts as an empty one.
 */
#include "tasks/proof_archive.hpp"

#include <filesystem>
#include <vector>

#include "base/cp437.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "tasks/task_proofs.hpp"

namespace tasks {

std::string ProofArchiveName(std::string_view resultsFileName) {
  std::string name(resultsFileName);
  const size_t dot = name.rfind('.');
  const bool lower = dot != std::string::npos && name.substr(dot) == ".res";
  // Only a dot with exactly three characters after it is cut: "A.RES" gives "A.PRS", but "A.B"
  // gives "A.B.PRS".
  if (dot != std::string::npos && (lower || name.substr(dot).size() == 4)) name.resize(dot);
  return name + (lower ? ".prs" : kProofArchiveExtension);
}

void KeepTaskProof(std::string_view resultsFileName, int task, const tree::ProofNode& root) {
  std::string name = ProofArchiveName(resultsFileName);
  const console::FoundName found = console::FindFileName(name);
  if (found.match == console::NameMatch::kExact || found.match == console::NameMatch::kOtherCase)
    name = found.name;
  std::vector<TaskProof> entries;
  std::string contents;
  if (console::ReadWholeFile(name, contents)) {
    entries = ReadTaskProofs(contents);
  } else {
    // Something that is there but cannot be read must not be replaced by a shorter archive.
    std::error_code ec;
    // A dangling link also counts as there, since symlink_status does not follow it.
    if (std::filesystem::symlink_status(console::PathOf(name), ec).type() !=
        std::filesystem::file_type::not_found)
      throw console::IoError(cp437::ToUtf8(name), console::OpenFailureReason(name));
  }
  PutTaskProof(entries, task, StoredProofOf(root));
  console::WriteFileSafely(name, TaskProofsContents(entries));
}

}  // namespace tasks
