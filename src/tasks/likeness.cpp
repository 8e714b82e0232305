/*
 * Compares the graded files of a class pair by pair and puts into words how two of them agree. A
 * first pass over all the files fixes, for each task, the proof length that tells nothing; it has
 * to be finished before the first pair is looked at, since the tests for telling proofs lean on
 * it. A pair is then tried from whole results through archives to single proofs, and equal
 * archives end the search.
 */
#include "tasks/likeness.hpp"

#include <algorithm>
#include <map>

#include "tasks/proof_behind.hpp"

namespace tasks {
namespace {

// A task as the teacher set it: its number and goal.
using TaskKey = std::pair<int, std::string>;
// The goal is part of the key, so one task number set with two different goals gets two expected
// lengths.
TaskKey KeyOf(const GradedTask& t) {
  return {t.taskNumber, t.goal.Str()};
}

// The length up to which a proof of a task tells nothing: the reference length, or without one
// the shortest proof of it in the class.
std::map<TaskKey, int> ExpectedLengths(const std::vector<GradedFile>& files) {
  std::map<TaskKey, int> expected;
  for (const GradedFile& f : files) {
    if (f.status != FileStatus::kGraded) continue;
    for (const GradedTask& t : f.tasks) {
      const int length = t.hasReference ? t.referenceLength : t.recordedLength;
      if (!t.hasReference && !t.recorded) continue;
      auto [place, added] = expected.emplace(KeyOf(t), length);
      // The smallest length wins. Without a reference, recorded lengths 7, 5 and 9 leave 5: the
      // proof of length 5 tells nothing, the other two do. A proof that one student alone recorded
      // is its own minimum and tells nothing either.
      if (!added && length < place->second) place->second = length;
    }
  }
  return expected;
}

struct Alike {
  const std::map<TaskKey, int>& expected;

  int Expected(const GradedTask& t) const {
    const auto found = expected.find(KeyOf(t));
    return found == expected.end() ? 0 : found->second;
  }
  bool Telling(const GradedTask& t) const { return t.recorded && t.recordedLength > Expected(t); }
  bool TellingResults(const GradedFile& f) const {
    return f.errors > 0 || std::any_of(f.tasks.begin(), f.tasks.end(),
                                       [&](const GradedTask& t) { return Telling(t); });
  }

  std::vector<std::string> Ways(const GradedFile& a, const GradedFile& b) const {
    std::vector<std::string> ways;
    if (a.resultsWithoutName == b.resultsWithoutName) {
      if (a.student == b.student)
        ways.push_back("the same file");
      else if (TellingResults(a))
        ways.push_back("the same results apart from the name");
    }
    const bool sameArchive = !a.archiveBytes.empty() && a.archiveBytes == b.archiveBytes;
    if (sameArchive && TellingResults(a)) ways.push_back("the same proof archive");
    // Equal archives end the comparison even when the results tell nothing; going on would report
    // the same agreement again, task by task.
    if (sameArchive) return ways;
    std::vector<int> same, shape;
    for (const GradedTask& t : a.tasks) {
      if (!t.solved || t.proof.nodes.empty() || !Telling(t)) continue;
      for (const GradedTask& u : b.tasks) {
        if (u.taskNumber != t.taskNumber || !u.solved || u.proof.nodes.empty()) continue;
        if (SameProof(t.proof, u.proof))
          same.push_back(t.taskNumber);
        else if (ProofShape(t.proof) == ProofShape(u.proof))
          shape.push_back(t.taskNumber);
        // The first solved proof b holds under this number settles the matter, so t adds one entry
        // at most.
        break;
      }
    }
    auto listed = [](const std::string& what, const std::vector<int>& tasks, bool plural) {
      // Tasks 3 and 5 give "the same proofs of tasks 3, 5" with plural set, and "proofs alike in
      // shape of tasks 3, 5" without.
      std::string out =
          what + (tasks.size() > 1 ? plural ? "s of tasks " : " of tasks " : " of task ");
      for (size_t i = 0; i < tasks.size(); ++i) out += (i ? ", " : "") + std::to_string(tasks[i]);
      return out;
    };
    if (!same.empty()) ways.push_back(listed("the same proof", same, true));
    if (!shape.empty()) ways.push_back(listed("proofs alike in shape", shape, false));
    return ways;
  }
};

}  // namespace

std::vector<Likeness> FindLikenesses(const std::vector<GradedFile>& files) {
  const std::map<TaskKey, int> expected = ExpectedLengths(files);
  const Alike alike{expected};
  std::vector<Likeness> found;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].status != FileStatus::kGraded) continue;
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (files[j].status != FileStatus::kGraded) continue;
      std::vector<std::string> ways = alike.Ways(files[i], files[j]);
      if (!ways.empty()) found.push_back(Likeness{i, j, std::move(ways)});
    }
  }
  return found;
}

std::string LikenessText(const Likeness& likeness) {
  std::string out;
  for (const std::string& way : likeness.ways) out += (out.empty() ? "" : ", ") + way;
  return out;
}

}  // namespace tasks
