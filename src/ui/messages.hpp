// The numbered texts of the user interface, loaded from the message file "PREDMSG.ENG".
//
// The program holds no wording of its own for prompts, questions and refusals, only their
// numbers; replacing the file translates the program.
#pragma once

#include <array>
#include <string_view>

#include "base/message_numbers.hpp"
#include "base/text.hpp"

namespace ui {

inline constexpr int kMessageCount = 120;
inline constexpr std::string_view kMessageFileName = "PREDMSG.ENG";

/// Entries 1 to 120; entry 0 is unused.
extern std::array<base::Text<80>, kMessageCount + 1> MessageTable;

/// Message n (1-120); an empty text for other numbers.
const base::Text<80>& Message(msg::Number n);

/// Fills every entry with its default text "Msg." and the number in three columns.
void SetDefaultMessages();
/// Defaults first, then the message file. A missing file, or a line whose number is not a
/// 16-bit integer, throws console::IoError naming the file and the reason.
void LoadMessages();
/// The parsing of LoadMessages on file contents already read (the file name is for errors).
void ParseMessages(const std::string& contents, std::string_view fileName);

}  // namespace ui
