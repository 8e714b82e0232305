// Task files in the notations teachers write: the code page's own symbols, the symbols of the
// logic books in UTF-8 (¬ ∧ ∨ → ⊢ ∀ ∃), and the ASCII forms "->" "|-" "~" in the goals of task
// lines. Everything is read as the notation's own bytes, and every character that cannot be
// read is told with its place and what to write instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.hpp"

namespace tasks {

/// The ASCII forms a goal may be written in, and the symbol each stands for.
struct AsciiForm {
  std::string_view written;
  base::Byte symbol;
};
inline constexpr AsciiForm kAsciiForms[] = {
    {"->", cp437::kImplies},
    {"|-", cp437::kTurnstile},
    {"~", cp437::kNot},
};

/// A task file as the program reads it, in the code page.
struct TaskFileText {
  /// How the file's bytes were read, with the characters the code page lacks.
  cp437::CodePageText read;
  /// The text in the code page, the ASCII forms in the goals of task lines as the notation's
  /// symbols; "?" for each character the code page lacks.
  std::string bytes;
  /// How many ASCII forms were read as symbols.
  int asciiForms = 0;
};

/// Reads a task file's bytes: UTF-8 or the code page (cp437::ReadAsCodePage), then the ASCII
/// forms of each task line's goal (from the line's start to its first "/" or "#") as symbols.
/// Other lines (headings) are taken as they stand.
TaskFileText ReadTaskFileText(std::string_view fileBytes);
/// One line of a task file in the code page with the ASCII forms of its goal as symbols, when
/// it is a task line; count grows by the forms read.
std::string WithAsciiForms(std::string_view line, int& count);

/// What to write instead of a character that the notation does not take ("write -> or → for
/// implies"), empty when there is nothing better to say than that it is not taken.
std::string AdviceFor(char32_t character);

}  // namespace tasks
