// Speed of grading a class against its proof archives: 200 results files of 15 tasks, each with
// the archive of the proofs behind it, read, every recorded task's proof checked step by step,
// the files and proofs compared between all pairs of students for copies, and shown as a table.
// A teacher grades a class at once, well under a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "harness/temporary_folder.hpp"
#include "session/work.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "tasks/results_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kStudents = 200;
constexpr int kTasks = 15;

// The letters of task n's goal X,Y├X&Y.
std::string Letter(int task, int which) {
  return std::string(1, static_cast<char>('A' + (2 * task + which) % 26));
}

// The proof of task n: the shortest (3 sequents), or with a weakening more (4).
std::string Proof(int task, bool weakened) {
  const std::string a = Letter(task, 0), b = Letter(task, 1), g = a + "," + b;
  std::string out = "%TASK=" + std::to_string(task) + "\r\n" + g + "├" + a + "&" + b +
                    "\r\n├&\r\n2\r\n" + g + "├" + a + "\r\n";
  out += weakened ? "S+\r\n1\r\n" + a + "├" + a + "\r\nAx\r\n0\r\n" : "Ax\r\n0\r\n";
  return out + g + "├" + b + "\r\nAx\r\n0\r\n";
}

// The class: student s solves the tasks n with (s + n) % 3 != 0, weakening where (s + n) % 4 is 0.
const fs::path& ClassFolder() {
  static const harness::TemporaryFolder folder("turnstile-archive");
  static const bool made = [] {
    const fs::path& pattern = folder.Path();
    for (int s = 0; s < kStudents; ++s) {
      session::WorkState work;
      std::string archive;
      for (int n = 1; n <= kTasks; ++n) {
        const std::string goal =
            Letter(n, 0) + "," + Letter(n, 1) + "├" + Letter(n, 0) + "&" + Letter(n, 1);
        std::string line = std::to_string(n) + " " + goal + " /3";
        if ((s + n) % 3 != 0) {
          const bool weakened = (s + n) % 4 == 0;
          line.insert(line.find('/'), "#" + std::to_string(weakened ? 4 : 3));
          archive += Proof(n, weakened);
        }
        work.TaskList[++work.TaskLineCount] = base::Text<79>(cp437::FromUtf8(line));
      }
      work.TaskList[++work.TaskLineCount] = base::Text<79>("%MIINUS=0");
      work.TaskList[++work.TaskLineCount] = base::Text<79>("%STUDENT=S" + std::to_string(s));
      char name[32];
      std::snprintf(name, sizeof name, "S%03d", s);
      std::ofstream(pattern / (std::string(name) + ".RES"), std::ios::binary)
          << tasks::ResultsFileContents(work);
      std::ofstream(pattern / (std::string(name) + ".PRS"), std::ios::binary)
          << cp437::FromUtf8(archive);
    }
    return true;
  }();
  (void)made;
  return folder.Path();
}

void BM_GradeClassWithProofs(benchmark::State& state) {
  size_t checked = 0;
  for (auto _ : state) {
    std::string reason;
    std::vector<tasks::GradedFile> files;
    tasks::GradeFolder(ClassFolder(), files, reason);
    checked = 0;
    for (const tasks::GradedFile& f : files)
      checked += f.proofs == tasks::ProofsKept::kKept && f.unproven == 0;
    benchmark::DoNotOptimize(tasks::GradeTable(files));
  }
  if (checked != kStudents) state.SkipWithError("not every file's proofs were checked");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStudents);
}
BENCHMARK(BM_GradeClassWithProofs)->Unit(benchmark::kMillisecond);

}  // namespace
