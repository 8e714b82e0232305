/*
 * Draws the class as SVG by walking down the page once. GradeChart lets SetChart add headings and
 * bars for each task set to one Chart, whose y moves down with every row while body collects the
 * elements. The image height is read from y at the end, so the order of the calls is the layout.
 */
#include "tasks/grade_chart.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "tasks/grade_cells.hpp"
#include "tasks/grade_report.hpp"
#include "tasks/text_table.hpp"

namespace tasks {
namespace {

// The geometry of the chart, in pixels.
constexpr int kImageWidth = 760;
constexpr int kMargin = 20;
// Margin, label and bar area take 20 + 250 + 380 = 650 of the 760 pixels; the remaining 110 hold
// the value after a full bar.
constexpr int kLabelWidth = 250;
constexpr int kBarArea = 380;
constexpr int kRowHeight = 22;
constexpr int kBarHeight = 16;
constexpr int kHeadingGap = 30;
// Text is not measured, so labels are limited by count: 34 characters in 250 pixels leave about 7
// pixels each at font size 13.
constexpr size_t kLabelCharacters = 34;

constexpr char kTaskColour[] = "#4c78a8";
constexpr char kScoreColour[] = "#59a14f";

// Text for XML: the five special characters as entities; control characters are not allowed.
std::string Xml(const std::string& utf8) {
  std::string out;
  // One pass over the bytes, so the "&" of an entity just written is not escaped again. Bytes of
  // multi-byte UTF-8 characters reach the default case and pass unchanged.
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
  }
  return out;
}

// y is the text baseline of the row drawn last; Heading and Bar move it down before they write.
struct Chart {
  std::string body;
  int y = kMargin;

  // text is escaped here, but style goes into the tag as it is and must be valid attributes.
  void Text(int x, const std::string& text, const std::string& style = "") {
    body += "  <text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"" +
            (style.empty() ? "" : " " + style) + ">" + Xml(text) + "</text>\n";
  }
  void Heading(const std::string& text, int size) {
    y += kHeadingGap;
    Text(kMargin, text, "font-size=\"" + std::to_string(size) + "\" font-weight=\"bold\"");
    y += 6;
  }
  // One row: the label, a bar of the share (0 to 1) of the bar area, and the value after it.
  void Bar(const std::string& label, double share, const std::string& value, const char* colour) {
    y += kRowHeight;
    Text(kMargin, CutTo(label, kLabelCharacters));
    const int x = kMargin + kLabelWidth;
    // Adding 0.5 rounds to the nearest pixel: 2 of 3 gives 253.3, so 253. A share that rounds to 0
    // draws no rectangle.
    const int width = static_cast<int>(std::clamp(share, 0.0, 1.0) * kBarArea + 0.5);
    if (width > 0)
      body += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y - kBarHeight + 4) +
              "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(kBarHeight) +
              "\" fill=\"" + colour + "\"/>\n";
    Text(x + width + 6, value);
  }
};

void SetChart(Chart& chart, const std::vector<const GradedFile*>& members, int set, int setCount) {
  // There is at least one member, as a set number exists only through a file that has it. Members
  // share the same task list, so index k means the same task in each.
  const std::vector<GradedTask>& tasks = members.front()->tasks;
  chart.Heading(SetHeading(set, setCount, members.size(), tasks.size()), 16);
  chart.Heading("Solved per task", 13);
  const double students = static_cast<double>(members.size());
  for (size_t k = 0; k < tasks.size(); ++k) {
    int solved = 0;
    for (const GradedFile* f : members) solved += f->tasks[k].solved ? 1 : 0;
    chart.Bar("task " + std::to_string(tasks[k].taskNumber) + "  " + cp437::ToUtf8(tasks[k].goal),
              solved / students, std::to_string(solved) + " of " + std::to_string(members.size()),
              kTaskColour);
  }
  chart.Heading("Score per student", 13);
  // The bars are to scale up to 100%, or up to the best score when that is higher.
  int scale = 100;
  // With a best score of 120 that bar fills the area and a score of 100 gets 317 of the 380
  // pixels.
  for (const GradedFile* f : members)
    if (f->scored && f->hasPercent) scale = std::max(scale, f->percent);
  for (const GradedFile* f : members) {
    std::string name = f->student.empty() ? "(no name)" : StudentCell(*f);
    // A name that two files give is told apart by the file.
    const auto same = std::count_if(members.begin(), members.end(),
                                    [&](const GradedFile* g) { return g->student == f->student; });
    if (same > 1) name += " (" + FileCell(*f) + ")";
    if (f->scored && f->hasPercent)
      chart.Bar(name, static_cast<double>(f->percent) / scale, std::to_string(f->percent) + "%",
                kScoreColour);
    else
      chart.Bar(name, 0, "no score", kScoreColour);
  }
}

}  // namespace

std::string GradeChart(const std::vector<GradedFile>& files) {
  const std::vector<int> sets = TaskSets(files);
  const int setCount = SetCount(sets);
  Chart chart;
  // Replaces the default margin, because the first heading brings its own gap of 30.
  chart.y = 0;
  for (int set = 1; set <= setCount; ++set)
    SetChart(chart, SetMembers(files, sets, set), set, setCount);
  if (setCount == 0) chart.Heading("No results file was graded", 16);
  // Known only after the last row: with no graded file the one heading leaves y at 36 and the
  // height is 56.
  const int height = chart.y + kMargin;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(kImageWidth) + "\" height=\"" + std::to_string(height) +
         "\" viewBox=\"0 0 " + std::to_string(kImageWidth) + " " + std::to_string(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n"
         "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
         chart.body + "</svg>\n";
}

}  // namespace tasks
