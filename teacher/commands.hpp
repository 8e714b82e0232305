// The commands of the teacher's tool and what they share: each command takes the words after its
// name and returns the exit status.
#pragma once

#include <string>
#include <vector>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "ui/messages.hpp"

namespace teacher {

/// The help of a command: its usage line first, then what it does, its output and its exit
/// status, in 80 columns.
extern const char* const kCheckHelp;
extern const char* const kGradeHelp;
extern const char* const kLatexHelp;

/// check FILE.TSK: a task file as students will get it.
int Check(const std::vector<std::string>& args);
/// grade [--csv | --summary] [--svg FILE] [--proofs DIR [--by-task]] FILE.RES... | FOLDER: the
/// results files of a class, checked against their proof archives.
int Grade(const std::vector<std::string>& args);
/// latex [--standalone] [--width CM] [--task N] FILE: a proof file, or a task's proof in an
/// archive, as LaTeX.
int Latex(const std::vector<std::string>& args);

/// Loads the message file the way the student program finds it: the current folder's own, else
/// the installation's. False, with the table left at its defaults, when there is none.
bool LoadMessagesIfAny(ui::MessageTable& messages);

/// A goal's refusal as the teacher reads it: "message N column C" (a missing succedent formula
/// one past the end of the goal, where it belongs), then the message's text when there is a
/// message file, and for a character the notation does not take what to write instead.
std::string RefusalDescription(const formula::SyntaxVerdict& verdict, const base::Text<80>& goal,
                               const ui::MessageTable* messages);

/// Writes "turnstile-teacher: " and the message on standard error.
void Complain(const std::string& message);
/// The usage message on standard error for a command line that is not understood; returns 2.
int Usage(const std::string& problem);
/// Flushes standard output: the status, or 2 with a message when the output could not be
/// written (a full disk, a closed pipe).
int Finish(int status);

}  // namespace teacher
