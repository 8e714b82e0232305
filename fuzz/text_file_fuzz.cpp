// Fuzzes the reading of a teacher's text file with arbitrary bytes: whatever comes in is read
// as it stands, converted whole, or refused at a line that exists. Any code page text, written
// out in UTF-8 with a turnstile, must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.hpp"

namespace {

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

int LineCount(std::string_view bytes) {
  int lines = 1;
  for (char c : bytes) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const cp437::CodePageText read = cp437::ReadAsCodePage(bytes);
  if (read.encoding != cp437::Encoding::kUtf8) {
    Expect(read.bytes == bytes && read.refusedLine == 0);
  } else if (read.refusedLine != 0) {
    Expect(!read.refused.empty() && read.refused.front().line == read.refusedLine);
    for (const cp437::RefusedCharacter& r : read.refused)
      Expect(r.line <= LineCount(bytes) && r.column >= 1);
  } else {
    Expect(read.bytes.size() <= bytes.size() && read.brokenUtf8Line == 0);
  }

  // Byte 0 is drawn as a blank and byte 1Ah as the arrow that a UTF-8 file means as implies:
  // those two do not come back.
  std::string text;
  for (char c : bytes)
    if (c != '\0' && c != '\x1A') text += c;
  text += static_cast<char>(cp437::kTurnstile);
  const cp437::CodePageText back = cp437::ReadAsCodePage(cp437::ToUtf8(text));
  Expect(back.encoding == cp437::Encoding::kUtf8 && back.bytes == text);
  return 0;
}
