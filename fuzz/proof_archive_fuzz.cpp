// Fuzzes the proof archive beside a results file with arbitrary bytes: the archive's entries
// are read one by one, and a recorded task is solved only with a proof of its goal that is
// finished, whose every step is a rule step, and that is no longer than the recorded length;
// the score never grows, and the reports on the class stay whole. The first input line is the
// archive of a second student, so that copies between archives are looked for too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "task_list_checks.hpp"
#include "tasks/grade_chart.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "tasks/task_proofs.hpp"

namespace {

using fuzz_checks::Expect;

// A results file that records three tasks of all three levels, as the program writes it.
std::string Results() {
  session::WorkState work;
  const char* lines[] = {
      "1 A\xC3"
      "A #1/1",
      "2 A,B\xC3"
      "A&B #3/3",
      "3 P[x]\xC3"
      "\x90xP[x] #3/3",
      "4 x=y\xC3"
      "y=x #9/4",
      "5 A&B #2/2",
      "%MIINUS=1",
      "%STUDENT=Ann"};
  for (const char* line : lines) work.TaskList[++work.TaskLineCount] = base::Text<79>(line);
  return tasks::ResultsFileContents(work);
}

void CheckFile(const tasks::GradedFile& before, const tasks::GradedFile& file) {
  Expect(file.status == tasks::FileStatus::kGraded);
  Expect(file.proofs == tasks::ProofsKept::kKept);
  int solved = 0, unproven = 0;
  for (const tasks::GradedTask& t : file.tasks) {
    Expect(!t.solved || t.recorded);
    if (!t.recorded) continue;
    Expect(t.solved == t.noProof.empty());
    if (!t.solved) {
      ++unproven;
      continue;
    }
    ++solved;
    Expect(!t.proof.nodes.empty());
    Expect(static_cast<int>(t.proof.nodes.size()) <= t.recordedLength);
    const base::Text<80>& root = t.proof.nodes.front().text;
    Expect(t.goal.Contains(cp437::kTurnstile) ? root == t.goal : root.Pos(t.goal) > 0);
    for (const tasks::StoredNode& n : t.proof.nodes) Expect(!(n.ruleName == "**"));
  }
  Expect(solved == file.solved && unproven == file.unproven);
  Expect(file.scoreTotal <= before.scoreTotal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_checks::SetUpOnce();
  static const std::string results = Results();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t newline = bytes.find('\n');
  const std::string other = newline == std::string::npos ? "" : bytes.substr(0, newline);

  const tasks::GradedFile before = tasks::GradeContents("ann.RES", results);
  std::vector<tasks::GradedFile> files = {before, before};
  files[1].name = "bert.RES";
  tasks::CheckProofs(files[0], bytes);
  tasks::CheckProofs(files[1], other);
  CheckFile(before, files[0]);
  CheckFile(before, files[1]);

  // The archive's entries come back as they were read.
  for (const tasks::TaskProof& e : tasks::ReadTaskProofs(bytes))
    Expect(e.check.Ok() == !e.proof.nodes.empty());

  for (const std::string& text : {tasks::GradeTable(files), tasks::GradeSummary(files)})
    for (char c : text) Expect(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  const std::string chart = tasks::GradeChart(files);
  for (char c : chart) Expect(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  Expect(chart.find("<svg") != std::string::npos && chart.rfind("</svg>\n") == chart.size() - 7);
  return 0;
}
