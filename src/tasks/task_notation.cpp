/*
 * Brings a task file's text into the code page and its symbols. ReadTaskFileText first has the
 * bytes read as code page text, then passes each line without its line end to WithAsciiForms,
 * which replaces the ASCII forms in goals and adds to a running count. AdviceFor stands apart: it
 * looks a single character up in a table of hints.
 */
#include "tasks/task_notation.hpp"

#include <algorithm>

namespace tasks {
namespace {

// Characters teachers reach for, and what the notation writes for them.
struct Advice {
  std::u32string_view characters;
  std::string_view text;
};
// The rows are searched from the top and the first one holding the character answers, so a
// character belongs in one row only.
constexpr Advice kAdvice[] = {
    {U"^\u22C0\u00B7\u22C5\u2229", "write & or \u2227 for and"},
    {U"|+\u22C1\u222A", "write v or \u2228 for or"},
    {U"!\u223C\u02DC\u223D", "write ~ or \u00AC for not"},
    {U"-\u21D2\u2283\u27F9\u27F6\u21A6", "write -> or \u2192 for implies"},
    {U">", "write -> or \u2192 for implies, |- or \u22A2 for the turnstile"},
    {U"<\u2194\u21D4\u2261\u27F7", "there is no equivalence: write (A->B)&(B->A)"},
    {U"\u22A8\u22A9\u22A6\u27DD", "write |- or \u22A2 for the turnstile"},
    {U"\u22A4\u22A5", "there are no constants for true and false"},
    {U"fghq", "f, g, h and q are not variables: take a-e, i-p, r-u or w-z"},
    {U"{}", "write ( ) for grouping and [ ] for argument lists"},
    {U"\u201C\u201D\u201E", "write \" for quotes"},
    {U"\u2018\u2019\u201A", "write ' for quotes"},
    {U"\u2013\u2014\u2011\u2212", "write - for a dash"},
};

// The end of a task line's goal: its first "/" or "#", or the end of the line.
size_t GoalEnd(std::string_view line) {
  const size_t end = line.find_first_of("/#");
  return end == std::string_view::npos ? line.size() : end;
}

}  // namespace

// Copies the goal byte by byte, putting one symbol byte for each form found: "7 p->~q" shrinks
// from 7 bytes to 6 and count grows by 2. A line that does not begin with a digit comes back as it
// is.
std::string WithAsciiForms(std::string_view line, int& count) {
  if (line.empty() || line.front() < '0' || line.front() > '9') return std::string(line);
  const size_t end = GoalEnd(line);
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < end) {
    const auto form =
        std::find_if(std::begin(kAsciiForms), std::end(kAsciiForms), [&](const AsciiForm& f) {
          // A form must lie wholly before the first "/" or "#"; the fields behind it are copied
          // unchanged.
          return i + f.written.size() <= end && line.substr(i, f.written.size()) == f.written;
        });
    if (form == std::end(kAsciiForms)) {
      out += line[i++];
      continue;
    }
    out += static_cast<char>(form->symbol);
    i += form->written.size();
    ++count;
  }
  out += line.substr(end);
  return out;
}

TaskFileText ReadTaskFileText(std::string_view fileBytes) {
  TaskFileText text;
  text.read = cp437::ReadAsCodePage(fileBytes);
  const std::string& bytes = text.read.bytes;
  text.bytes.reserve(bytes.size());
  // Line by line, the line ends kept as they are.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // The end lies just past the "\n", so the next line starts there; a last line without one runs
    // to the end of the text.
    end = end == std::string::npos ? bytes.size() : end + 1;
    size_t body = end;
    while (body > start && (bytes[body - 1] == '\n' || bytes[body - 1] == '\r')) --body;
    text.bytes +=
        WithAsciiForms(std::string_view(bytes).substr(start, body - start), text.asciiForms);
    // The line end goes back byte for byte, so line numbers in the result match those of the text
    // read.
    text.bytes.append(bytes, body, end - body);
    start = end;
  }
  return text;
}

std::string AdviceFor(char32_t character) {
  for (const Advice& a : kAdvice)
    if (a.characters.find(character) != std::u32string_view::npos) return std::string(a.text);
  return {};
}

}  // namespace tasks
