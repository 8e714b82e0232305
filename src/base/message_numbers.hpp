// The numbers of the messages of the message file, by what they say. The program holds no
// wording of its own, only these numbers; the texts come from "PREDMSG.ENG".
#pragma once

namespace msg {

// Goal entry and the task loop.
inline constexpr int kTypeGoal = 1;      // the goal line is empty: type a goal
inline constexpr int kAnotherTask = 2;   // question: start another task?
inline constexpr int kCompleteGoal = 8;  // a task's goal is offered in the goal line
inline constexpr int kOwnGoalLine = 51;  // the first entry of the task list: an own goal
inline constexpr int kTaskListHeading = 52;

// The command loop.
inline constexpr int kCommandPrompt = 3;
inline constexpr int kAlreadyJustified = 4;  // R, A or L on a node with premises or an axiom
inline constexpr int kDeleteQuestion = 5;
inline constexpr int kNothingToWrite = 6;  // W before the goal has premises
inline constexpr int kQuitQuestion = 7;
inline constexpr int kProofComplete = 10;
inline constexpr int kNotAnAxiom = 37;        // followed by a blank and the axiom schema
inline constexpr int kUnprovableInTree = 60;  // R refused while an invalid sequent is there
inline constexpr int kTreeTooDeep = 71;

// The syntax checker and the line editor.
inline constexpr int kCharacterNotAllowed = 11;
inline constexpr int kParenthesesDoNotMatch = 13;
inline constexpr int kFormulaMissing = 14;
inline constexpr int kSuperfluousParentheses = 16;
inline constexpr int kNotOneTurnstile = 17;  // followed by the turnstile
inline constexpr int kEmptyFormula = 18;
inline constexpr int kNoSuccedent = 19;
inline constexpr int kQuantifiedTwice = 100;
inline constexpr int kOtherArity = 101;
inline constexpr int kRoundArguments = 102;
inline constexpr int kQuantifiedAndFreeNext = 103;
inline constexpr int kSymbolMisplaced = 104;
inline constexpr int kArgumentListFault = 106;

// Proof files and printing.
inline constexpr int kProofFileToWrite = 21;
inline constexpr int kOverwriteQuestion = 22;
inline constexpr int kProofWritten = 23;
inline constexpr int kProofFileToLink = 24;
inline constexpr int kCannotOpen = 25;         // task file, proof file to link
inline constexpr int kOtherSequentFirst = 26;  // followed by the file name and message 27
inline constexpr int kOtherSequentSecond = 27;
inline constexpr int kPrintWhere = 28;
inline constexpr int kPrintFileName = 29;
inline constexpr int kPrintWritten = 30;
inline constexpr int kPrinterNotReady = 107;
inline constexpr int kProofFileDamaged = 65;  // followed by a blank and the line of the fault
inline constexpr int kProofTooLarge = 66;     // a link would make the tree too large
inline constexpr int kPrinterRefused = 67;    // followed by a blank and the spooler's reason
inline constexpr int kNotARuleStep = 75;      // followed by a blank and the line of the step
inline constexpr int kPrinting = 68;          // while the spooler takes the printout
inline constexpr int kPrinted = 69;           // the spooler has taken the printout

// The rule menu and the rule step.
inline constexpr int kChooseRule = 31;
inline constexpr int kSuccedentMismatch = 33;   // followed by the rule's connective
inline constexpr int kAntecedentMismatch = 34;  // followed by the rule's connective
inline constexpr int kTooFewForExchange = 35;
inline constexpr int kAntecedentEmpty = 36;
inline constexpr int kMoveFormulaPrompt = 38;
inline constexpr int kPremiseTooLong = 39;
inline constexpr int kRuleAreaTaken = 40;
inline constexpr int kVariableFree = 44;        // after the variable and a blank
inline constexpr int kTermCaptured = 45;        // after the term and a blank
inline constexpr int kFreeAndQuantified = 46;   // after the letter, followed by " A»B"
inline constexpr int kEqualityMismatch = 61;    // the succedent is not A[a] with b put for a
inline constexpr int kEqualityNothingPut = 62;  // no a is replaced
inline constexpr int kEqualityBoundA = 63;      // after a: that a is not free in A[a]
inline constexpr int kEqualityCapturedB = 64;   // after b: that b would be bound in A[b]

// The help file.
inline constexpr int kHelpFileMissing = 41;  // followed by the file name
inline constexpr int kGoOnWithoutHelp = 42;
inline constexpr int kHelpFileTooLong = 43;  // followed by the file name

// The task and results files.
inline constexpr int kTaskFileName = 53;
inline constexpr int kResultsFileName = 54;
inline constexpr int kResultsChanged = 55;
inline constexpr int kResultsIncomplete = 56;
inline constexpr int kStudentName = 57;
inline constexpr int kTaskLineCut = 72;         // the task's line is too long: its goal is cut off
inline constexpr int kSeveralInOtherCase = 80;  // followed by the names of those files
inline constexpr int kCharacterNotInCodePage = 81;  // in a UTF-8 task file; followed by the line

// The built-in teacher.
inline constexpr int kLongerThanNeeded = 108;
inline constexpr int kNoRuleFound = 109;
inline constexpr int kIsAnAxiom = 110;
inline constexpr int kApplyRule = 111;
inline constexpr int kShortestBeginsWith = 112;
inline constexpr int kFormulaForNotRight = 113;
inline constexpr int kFormulaForModusPonens = 114;
inline constexpr int kPropositionalOnly = 115;
inline constexpr int kProverWorking = 116;
inline constexpr int kStepsTakenAway = 117;
inline constexpr int kProverGaveUp = 70;  // the search ended without an answer: too long, or Esc

}  // namespace msg
