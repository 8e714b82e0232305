// The numbered texts of the user interface, loaded from the message file "PREDMSG.ENG".
//
// The program holds no wording of its own for prompts, questions and refusals, only their
// numbers; replacing the file translates the program.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/message_numbers.hpp"
#include "base/text.hpp"

namespace ui {

inline constexpr int kMessageCount = 120;
inline constexpr std::string_view kMessageFileName = "PREDMSG.ENG";
/// The message file and the help file are read up to this size, far more than their 120 and 100
/// lines ever need.
inline constexpr std::size_t kLargestShippedFile = std::size_t{1} << 20;

/// The texts of the messages: entries 1 to 120, entry 0 unused. A fresh table gives every entry
/// its default text, "Msg." and the number in three columns.
struct MessageTable {
  MessageTable();
  /// Message n (1-120); an empty text for other numbers.
  const base::Text<80>& operator[](msg::Number n) const;

  std::array<base::Text<80>, kMessageCount + 1> entries;
};

/// The defaults, then the message file. A missing file, one that is no regular file or is larger
/// than kLargestShippedFile, or a line whose number is not a 16-bit integer, throws
/// console::IoError naming the file and the reason.
void LoadMessages(MessageTable& table);
/// The parsing of LoadMessages on file contents already read (the file name is for errors),
/// over the entries the table has.
void ParseMessages(MessageTable& table, const std::string& contents, std::string_view fileName);

}  // namespace ui
