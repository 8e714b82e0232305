// Speed of grading a class: a folder of 200 results files of 15 tasks each, as the program
// writes them, read, verified, scored and shown as a table and as CSV; once inside one process
// and once as the teacher's command. A teacher grades a class at once, well under a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "session/work.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"
#include "tasks/results_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kStudents = 200;

// The tasks of the shipped sample file.
const char* const kTasks[] = {"A&B├B&A /4",
                              "├A»(B»A) /3",
                              "AvB├BvA /5",
                              "A&B,C├B&C /5",
                              "A»B,B»C├A»C /6",
                              "├¬(A&¬A) /5",
                              "A»B├¬B»¬A /6",
                              "├Av¬A /8",
                              "ÅxP[x]├ÉxP[x] /3",
                              "Åx(P[x]&Q[x])├ÅxP[x] /4",
                              "ÉxÅyR[x,y]├ÅyÉxR[x,y] /5",
                              "Åx(P[x]»Q[x]),ÅxP[x]├ÅxQ[x] /7",
                              "x=y,P[x]├P[y] /3",
                              "x=y,y=z├x=z /3",
                              "x=y,ÅzP[z,x]├ÅzP[z,y] /5"};

// The results file of a student: some tasks solved, with lengths near the reference, and a few
// errors.
std::string ResultsFile(int student) {
  session::WorkState work;
  auto add = [&work](const std::string& utf8) {
    work.TaskList[++work.TaskLineCount] = base::Text<79>(cp437::FromUtf8(utf8));
  };
  add("Sample tasks: propositional logic 1-8, predicate logic 9-12, equality 13-15");
  int number = 0;
  for (const char* task : kTasks) {
    std::string line = std::to_string(++number) + " " + task;
    if ((student + number) % 3 != 0) {
      const size_t slash = line.find('/');
      const int reference = std::stoi(line.substr(slash + 1));
      line.insert(slash, "#" + std::to_string(reference + (student + number) % 4));
    }
    add(line);
  }
  work.ErrorCount = student % 5;
  add("%MIINUS=0");
  add("%STUDENT=Student" + std::string(1, static_cast<char>('A' + student % 26)));
  return tasks::ResultsFileContents(work);
}

// The class folder, made once and taken away at the end.
struct Folder {
  fs::path path;
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

const fs::path& ClassFolder() {
  static const Folder folder = [] {
    std::string pattern = (fs::temp_directory_path() / "turnstile-grade-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return Folder{};
    for (int s = 0; s < kStudents; ++s) {
      char name[32];
      std::snprintf(name, sizeof name, "S%03d.RES", s);
      std::ofstream(fs::path(pattern) / name, std::ios::binary) << ResultsFile(s);
    }
    return Folder{pattern};
  }();
  return folder.path;
}

void BM_GradeClassFolder(benchmark::State& state) {
  const bool csv = state.range(0) == 1;
  size_t graded = 0;
  for (auto _ : state) {
    std::string reason;
    std::vector<tasks::GradedFile> files;
    tasks::GradeFolder(ClassFolder(), files, reason);
    graded = 0;
    for (const tasks::GradedFile& f : files) graded += f.status == tasks::FileStatus::kGraded;
    benchmark::DoNotOptimize(csv ? tasks::GradeCsv(files) : tasks::GradeTable(files));
  }
  if (graded != kStudents) state.SkipWithError("not every file was graded");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStudents);
}
BENCHMARK(BM_GradeClassFolder)->Arg(0)->Arg(1)->ArgName("csv")->Unit(benchmark::kMillisecond);

#ifdef TURNSTILE_TEACHER_BIN
// The command as a teacher runs it, its own process included.
void BM_GradeCommand(benchmark::State& state) {
  const std::string command =
      "'" TURNSTILE_TEACHER_BIN "' grade '" + ClassFolder().string() + "' >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("grade failed");
}
BENCHMARK(BM_GradeCommand)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
