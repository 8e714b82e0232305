// Converts a readable UTF-8 source of a shipped data file into the CP437 file the program
// reads: turnstile-make-data SOURCE TARGET. A character that has no CP437 glyph, a control
// character or malformed UTF-8 is refused with its line number, and nothing is written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/cp437.hpp"

namespace {

bool Convert(const std::string& utf8, std::string& bytes, std::string& error) {
  bytes.clear();
  int lineNumber = 0;
  size_t start = 0;
  while (start < utf8.size()) {
    ++lineNumber;
    size_t end = utf8.find('\n', start);
    bool lineEnd = end != std::string::npos;
    if (!lineEnd) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    for (unsigned char c : line)
      if (c < 0x20 || c == 0x7F) {
        error = "line " + std::to_string(lineNumber) + ": a control character";
        return false;
      }
    std::string converted = cp437::FromUtf8(line);
    // Every byte of the result must read back as the character it came from.
    if (cp437::ToUtf8(converted) != line) {
      error = "line " + std::to_string(lineNumber) + ": a character without a CP437 glyph";
      return false;
    }
    bytes += converted;
    if (lineEnd) bytes += '\n';
    start = end + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: turnstile-make-data SOURCE TARGET\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "turnstile-make-data: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  std::string bytes, error;
  if (!Convert(source.str(), bytes, error)) {
    std::fprintf(stderr, "turnstile-make-data: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::fprintf(stderr, "turnstile-make-data: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
