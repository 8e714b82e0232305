// The screen regions every part of the program writes in, and the colours of the PC console.
//
// The rows are fixed for the whole run: the status row, the rule table, the command row, the
// message row and the tree area below it.
#pragma once

namespace ui {

inline constexpr int StatusRow = 1;     // task marks from column 1, score line from 56
inline constexpr int RuleTableTop = 2;  // the rule table takes rows 2 to 8
inline constexpr int RuleTableHeight = 7;
inline constexpr int CommandRow = RuleTableTop + RuleTableHeight;  // 9: command and key lines
inline constexpr int MessageRow = CommandRow + 1;                  // 10: messages and questions
inline constexpr int TreeTop = CommandRow + 2;                     // 11: the tree area to row 25

// Colours of the PC console.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kBrown = 6, kLightGrey = 7, kLightBlue = 9,
                     kYellow = 14, kWhite = 15, kBlinkingBlue = 128 + 1;

}  // namespace ui
