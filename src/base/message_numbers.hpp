// The numbers of the messages of the message file, by what they say. The program holds no
// wording of its own, only these numbers; the texts come from "PREDMSG.ENG".
//
// A message number is a value of its own type, never a plain int: a refusal, a verdict or a
// prompt names its message as msg::kTreeTooDeep, and nothing else can be passed for it.
#pragma once

namespace msg {

/// A message of the message file. Only the numbers the program shows are named; the file may
/// hold others (1 to 120), which msg::Number{n} reaches.
enum class Number : int {
  /// No message: a verdict that refuses nothing.
  kNone = 0,

  // Goal entry and the task loop.
  kTypeGoal = 1,      // the goal line is empty: type a goal
  kAnotherTask = 2,   // question: start another task?
  kCompleteGoal = 8,  // a task's goal is offered in the goal line
  kOwnGoalLine = 51,  // the first entry of the task list: an own goal
  kTaskListHeading = 52,

  // The command loop.
  kCommandPrompt = 3,
  kAlreadyJustified = 4,  // R, A or L on a node with premises or an axiom
  kDeleteQuestion = 5,
  kNothingToWrite = 6,  // W before the goal has premises
  kQuitQuestion = 7,
  kProofComplete = 10,
  kNotAnAxiom = 37,        // followed by a blank and the axiom schema
  kUnprovableInTree = 60,  // R refused while an invalid sequent is there
  kTreeTooDeep = 71,

  // The syntax checker and the line editor.
  kCharacterNotAllowed = 11,
  kParenthesesDoNotMatch = 13,
  kFormulaMissing = 14,
  kSuperfluousParentheses = 16,
  kNotOneTurnstile = 17,  // followed by the turnstile
  kEmptyFormula = 18,
  kNoSuccedent = 19,
  kQuantifiedTwice = 100,
  kOtherArity = 101,
  kRoundArguments = 102,
  kQuantifiedAndFreeNext = 103,
  kSymbolMisplaced = 104,
  kArgumentListFault = 106,

  // Proof files and printing.
  kProofFileToWrite = 21,
  kOverwriteQuestion = 22,
  kProofWritten = 23,
  kProofFileToLink = 24,
  kCannotOpen = 25,         // task file, proof file to link
  kOtherSequentFirst = 26,  // followed by the file name and message 27
  kOtherSequentSecond = 27,
  kPrintWhere = 28,
  kPrintFileName = 29,
  kPrintWritten = 30,
  kPrinterNotReady = 107,
  kProofFileDamaged = 65,  // followed by a blank and the line of the fault
  kProofTooLarge = 66,     // a link would make the tree too large
  kPrinterRefused = 67,    // followed by a blank and the spooler's reason
  kNotARuleStep = 75,      // followed by a blank and the line of the step
  kPrinting = 68,          // while the spooler takes the printout
  kPrinted = 69,           // the spooler has taken the printout

  // The rule menu and the rule step.
  kChooseRule = 31,
  kSuccedentMismatch = 33,   // followed by the rule's connective
  kAntecedentMismatch = 34,  // followed by the rule's connective
  kTooFewForExchange = 35,
  kAntecedentEmpty = 36,
  kMoveFormulaPrompt = 38,
  kPremiseTooLong = 39,
  kRuleAreaTaken = 40,
  kVariableFree = 44,        // after the variable and a blank
  kTermCaptured = 45,        // after the term and a blank
  kFreeAndQuantified = 46,   // after the letter, followed by " A»B"
  kEqualityMismatch = 61,    // the succedent is not A[a] with b put for a
  kEqualityNothingPut = 62,  // no a is replaced
  kEqualityBoundA = 63,      // after a: that a is not free in A[a]
  kEqualityCapturedB = 64,   // after b: that b would be bound in A[b]

  // The help file.
  kHelpFileMissing = 41,  // followed by the file name
  kGoOnWithoutHelp = 42,
  kHelpFileTooLong = 43,  // followed by the file name

  // The task and results files.
  kTaskFileName = 53,
  kResultsFileName = 54,
  kResultsChanged = 55,
  kResultsIncomplete = 56,
  kStudentName = 57,
  kTaskLineCut = 72,             // the task's line is too long: its goal is cut off
  kSeveralInOtherCase = 80,      // followed by the names of those files
  kCharacterNotInCodePage = 81,  // in a UTF-8 task file; followed by the line

  // The unfinished trees kept beside the results file.
  kContinueKeptTree = 76,  // question: go on with the kept tree of the task?
  kKeptTreeRefused = 77,   // the kept tree is damaged, of another goal, or no rule steps
  kQuitKeepingTree = 78,   // question of Q while the tree is kept
  kKeptFileUnusable = 79,  // followed by the file's name: no tree can be kept in it

  // Files that are not files, too large ones, and files that cannot be written.
  kNotAFile = 82,      // followed by the file name and what is there: "(a named pipe)"
  kNotWritten = 83,    // followed by the file name and the reason; the work goes on
  kFileTooLarge = 84,  // followed by the file name and the bound: "(more than 1 MiB)"

  // Waiting for the print spooler.
  kAskingPrinter = 85,    // while the spooler is asked whether the printer is ready
  kPrinterSlow = 86,      // the spooler has not taken the printout after a while
  kPrintingGivenUp = 87,  // Esc while the spooler was awaited

  // The built-in teacher.
  kLongerThanNeeded = 108,
  kNoRuleFound = 109,
  kIsAnAxiom = 110,
  kApplyRule = 111,
  kShortestBeginsWith = 112,
  kFormulaForNotRight = 113,
  kFormulaForModusPonens = 114,
  kProverCannotAnswer = 115,  // no sequent it reads, or no proof among its steps
  kFalseInSmallModel = 47,    // a first-order sequent false in a model of one or two elements
  kTermForForAllLeft = 48,    // the term t of Å├, followed by it
  kTermForExistsRight = 49,   // the term t of ├É, followed by it
  kFormulaForEquality = 50,   // A[a] of R=, followed by it and the terms a and b
  kProverWorking = 116,
  kStepsTakenAway = 117,
  kTaskNoLongerScored = 118,  // the first F10 of a task that would have been scored
  kWithDisjunct = 119,        // after "├v": which of the two rules, by the disjunct it keeps
  kProverGaveUp = 70,  // the search ended without an answer: too long, or Esc
};
using enum Number;

/// The number as the message file writes it.
constexpr int Value(Number n) {
  return static_cast<int>(n);
}

}  // namespace msg
