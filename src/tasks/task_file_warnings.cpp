#include "tasks/task_file_warnings.hpp"

#include <array>

#include "console/files.hpp"
#include "editor/editor.hpp"

namespace tasks {
namespace {

using base::Byte;

// The name prompt's text may hold 80 characters.
constexpr size_t kLongestTypedName = 80;

// The code point that starts at byte i of a UTF-8 text and its length; a byte that starts no
// well-formed sequence is taken alone, as the code point of its value.
char32_t CodePointAt(std::string_view utf8, size_t i, size_t& length) {
  const Byte b = static_cast<Byte>(utf8[i]);
  const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  length = 1;
  if (extra == 0 || i + extra >= utf8.size()) return b;
  char32_t c = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const Byte next = static_cast<Byte>(utf8[i + k]);
    if ((next & 0xC0) != 0x80) return b;
    c = (c << 6) | (next & 0x3F);
  }
  length = extra + 1;
  return c;
}

// The first character of a name on disk that is not the glyph of a code page byte: one the code
// page lacks, a control character, or a byte that is not UTF-8 (given as its value).
char32_t FirstForeignCharacter(std::string_view nameOnDisk) {
  for (size_t i = 0; i < nameOnDisk.size();) {
    size_t length = 1;
    const char32_t c = CodePointAt(nameOnDisk, i, length);
    if ((length == 1 && c >= 0x80) || cp437::FromUnicode(c) < 0) return c;
    i += length;
  }
  return 0;
}

// Whether some key of the name prompt gives the byte, or a letter that differs from it only in
// case (the program finds a file named in another case), and the program takes it in a name.
bool CanBeNamed(Byte b) {
  static const std::array<bool, 256> folded = [] {
    std::array<bool, 256> typed{};
    for (int c = 1; c < 256; ++c) {
      const Byte t = static_cast<Byte>(c);
      if (editor::CanBeTyped(t, editor::TextMode)) typed[cp437::UpperCase(t)] = true;
    }
    return typed;
  }();
  // A name that holds the byte beside a letter: the program refuses path separators in names.
  const std::string name = "x" + std::string(1, static_cast<char>(b));
  return folded[cp437::UpperCase(b)] && console::IsPlainFileName(name);
}

bool IsNotationByte(Byte b) {
  return b == cp437::kTurnstile || b == cp437::kNot || b == cp437::kImplies ||
         b == cp437::kForAll || b == cp437::kExists;
}

}  // namespace

NameCheck CheckTaskFileName(std::string_view nameOnDisk) {
  NameCheck check;
  const std::string name = cp437::FromUtf8(nameOnDisk);
  if (cp437::ToUtf8(name) != nameOnDisk) {
    check.fault = NameFault::kNotCodePage;
    check.character = FirstForeignCharacter(nameOnDisk);
    return check;
  }
  for (char c : name) {
    const Byte b = static_cast<Byte>(c);
    if (!CanBeNamed(b)) {
      check.fault = NameFault::kCannotType;
      check.character = cp437::ToUnicode(b);
      return check;
    }
  }
  if (name.find('.') == std::string::npos)
    check.fault = NameFault::kNoDot;
  else if (name.size() > kLongestTypedName)
    check.fault = NameFault::kTooLong;
  return check;
}

EncodingCheck CheckTaskFileEncoding(std::string_view bytes, const cp437::CodePageText& read) {
  EncodingCheck check;
  if (read.brokenUtf8Line != 0) {
    check.fault = EncodingFault::kBrokenUtf8;
    check.line = read.brokenUtf8Line;
    return check;
  }
  if (read.encoding != cp437::Encoding::kCodePage || !read.validUtf8) return check;
  // A code page file of the notation may be valid UTF-8 by chance ("├¬" is the UTF-8 of "ê"):
  // only a character beyond the notation's bytes tells text written in UTF-8.
  int line = 1;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const Byte b = static_cast<Byte>(bytes[i]);
    if (b == '\n') {
      ++line;
      start = i + 1;
      continue;
    }
    if (b < 0x80 || IsNotationByte(b)) continue;
    size_t end = bytes.find('\n', i);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    check.fault = EncodingFault::kUtf8WithoutSymbols;
    check.line = line;
    check.written = std::string(text);
    check.shown = cp437::ToUtf8(text);
    return check;
  }
  return check;
}

}  // namespace tasks
