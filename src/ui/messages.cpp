#include "ui/messages.hpp"

#include <string>

#include "base/cp437.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"

namespace ui {

MessageTable::MessageTable() {
  for (int n = 1; n <= kMessageCount; ++n) {
    std::string number = std::to_string(n);
    entries[static_cast<size_t>(n)] = "Msg." + std::string(3 - number.size(), ' ') + number;
  }
}

const base::Text<80>& MessageTable::operator[](msg::Number number) const {
  static const base::Text<80> none;
  const int n = msg::Value(number);
  return n >= 1 && n <= kMessageCount ? entries[static_cast<size_t>(n)] : none;
}

namespace {

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// A token of the file as the error line quotes it: a few dozen characters at most, so that a
// huge token (a binary file, a line without blanks) cannot flood the line.
std::string Quoted(std::string_view token) {
  constexpr size_t kQuoted = 40;
  std::string shown = cp437::ToUtf8(token.substr(0, kQuoted));
  return "\"" + shown + (token.size() > kQuoted ? "...\"" : "\"");
}

}  // namespace

void ParseMessages(MessageTable& table, const std::string& contents, std::string_view fileName) {
  size_t i = 0;
  int lineNumber = 1;
  const size_t size = contents.size();
  auto fail = [&](const std::string& what) {
    throw console::IoError(cp437::ToUtf8(fileName),
                           "line " + std::to_string(lineNumber) + ": " + what);
  };
  while (i < size) {
    // The number: blanks, tabs and empty lines before it are skipped.
    while (i < size && (contents[i] == ' ' || contents[i] == '\t' || IsLineEnd(contents[i]))) {
      if (contents[i] == '\n') ++lineNumber;
      ++i;
    }
    if (i >= size) break;  // a number read at the end of the file is 0 and ignored
    size_t start = i;
    if (contents[i] == '+' || contents[i] == '-') ++i;
    size_t digits = i;
    while (i < size && contents[i] >= '0' && contents[i] <= '9') ++i;
    bool ended = i >= size || contents[i] == ' ' || contents[i] == '\t' || IsLineEnd(contents[i]);
    std::string token = contents.substr(start, i - start);
    if (i == digits || !ended) {
      size_t end = i;
      while (end < size && !IsLineEnd(contents[end]) && contents[end] != ' ' &&
             contents[end] != '\t')
        ++end;
      fail(Quoted(std::string_view(contents).substr(start, end - start)) +
           " is not a message number");
    }
    long value = 0;
    for (size_t k = digits; k < i && value <= 40000; ++k) value = value * 10 + (contents[k] - '0');
    if (contents[start] == '-') value = -value;
    if (value < -32768 || value > 32767) fail(Quoted(token) + " does not fit in 16 bits");
    // The rest of the line: at most 81 characters are read, one leading blank is dropped.
    size_t end = i;
    while (end < size && !IsLineEnd(contents[end])) ++end;
    base::Text<81> text(std::string_view(contents).substr(i, end - i));
    if (text.First() == ' ') text.Delete(1, 1);
    if (value > 0 && value < kMessageCount)
      table.entries[static_cast<size_t>(value)] = base::Text<80>(text);
    i = end;
    if (i < size && contents[i] == '\r') ++i;
    if (i < size && contents[i] == '\n') {
      ++i;
      ++lineNumber;
    }
  }
}

void LoadMessages(MessageTable& table) {
  table = MessageTable{};
  const console::FileRead read =
      console::ReadRegularFileAt(console::ShippedFilePath(kMessageFileName), kLargestShippedFile);
  if (!read.Ok()) throw console::IoError(std::string(kMessageFileName), read.Explanation());
  ParseMessages(table, read.contents, kMessageFileName);
}

}  // namespace ui
