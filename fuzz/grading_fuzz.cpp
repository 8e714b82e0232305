// Fuzzes grading with arbitrary results-file bytes, as they are and closed by their own checksum
// line (random bytes seldom carry a matching one). A file is graded exactly when the program's
// reader takes it; the table, the summary and the CSV of any files are whole: the CSV reads back
// as one row per file with as many fields as its header, the table and the summary hold no
// control characters but line ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/files.hpp"
#include "task_list_checks.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/grading.hpp"

namespace {

using fuzz_checks::Expect;

// The input's lines up to a checksum line, each ended by a line feed, and the checksum line the
// program would write for them.
std::string Signed(const std::string& bytes) {
  std::string out;
  for (const std::string& line : console::SplitLines(bytes)) {
    if (line.rfind("$KS=", 0) == 0) break;
    out += line + "\n";
  }
  session::WorkState work;
  fuzz_checks::Read(work, out, false);
  return out + "$KS=" + std::to_string(tasks::ResultsChecksum(work)) + "\n";
}

// The records of RFC 4180 text with CR LF line ends, each a list of fields.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& field = records.back().back();
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      Expect(field.empty());
      quoted = true;
    } else if (c == ',') {
      records.back().emplace_back();
    } else if (c == '\r') {
      Expect(i + 1 < text.size() && text[i + 1] == '\n');
      ++i;
      records.emplace_back(1);
    } else {
      Expect(c != '\n');
      field += c;
    }
  }
  Expect(!quoted);
  Expect(records.back().size() == 1 && records.back()[0].empty());
  records.pop_back();
  return records;
}

void CheckGraded(const tasks::GradedFile& file, const std::string& bytes) {
  session::WorkState work;
  const bool read = !bytes.empty() && bytes.size() <= tasks::kLargestResultsFile &&
                    fuzz_checks::Read(work, bytes, false) == tasks::ListReading::Read;
  Expect(read == (file.status == tasks::FileStatus::kGraded));
  Expect(work.TaskLineCount >= 0);
  if (!read) return;
  int solved = 0;
  for (const tasks::GradedTask& t : file.tasks) solved += t.solved ? 1 : 0;
  Expect(solved == file.solved);
  Expect(file.scored == !file.scoreLine.empty());
  Expect(!file.hasPercent || file.scoreLine.find('=') != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_checks::SetUpOnce();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string name = size > 0 ? std::string(bytes, 0, std::min<size_t>(size, 12)) : "";
  std::vector<tasks::GradedFile> files;
  files.push_back(tasks::GradeContents(name, bytes));
  const std::string signed_ = Signed(bytes);
  files.push_back(tasks::GradeContents("signed.RES", signed_));
  CheckGraded(files[0], bytes);
  CheckGraded(files[1], signed_);

  const std::vector<std::vector<std::string>> csv = ReadCsv(tasks::GradeCsv(files));
  Expect(csv.size() == files.size() + 1);
  Expect(csv[0].size() >= 14);
  for (const auto& record : csv) Expect(record.size() == csv[0].size());
  for (size_t i = 0; i < files.size(); ++i) {
    Expect(csv[i + 1][1] == tasks::StatusText(files[i]));
    const std::string& shown = csv[i + 1][0];
    Expect(shown == name || shown == "'" + name || i == 1);
  }
  for (const std::string& text : {tasks::GradeTable(files), tasks::GradeSummary(files)})
    for (char c : text) Expect(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  return 0;
}
