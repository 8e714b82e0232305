/*
 * Converts between code page bytes, code points and UTF-8 through one glyph table: a byte indexes
 * it directly, while the way back has to search it.
 */
#include "console/cp437.hpp"

#include <array>
#include <utility>

namespace cp437 {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
#include "console/cp437_table.inc"
};

}  // namespace

char32_t ToUnicode(Byte b) {
  return kGlyphs[b];
}

int FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int b = 0x80; b < 256; ++b)
    if (kGlyphs[b] == c) return b;
  // The search starts at 1, so byte 0 is never an answer.
  for (int b = 1; b < 0x20; ++b)
    if (kGlyphs[b] == c) return b;
  if (c == kGlyphs[0x7F]) return 0x7F;
  return -1;
}

Byte UpperCase(Byte b) {
  if (b >= 'a' && b <= 'z') return static_cast<Byte>(b - 'a' + 'A');
  // Small and capital letter pairs of the code page, by their glyphs.
  static constexpr std::array<std::pair<char32_t, char32_t>, 8> kPairs = {{
      {U'\u00E4', U'\u00C4'},
      {U'\u00F6', U'\u00D6'},
      {U'\u00FC', U'\u00DC'},
      {U'\u00E9', U'\u00C9'},
      {U'\u00E5', U'\u00C5'},
      {U'\u00E6', U'\u00C6'},
      {U'\u00E7', U'\u00C7'},
      {U'\u00F1', U'\u00D1'},
  }};
  // Matching by glyph keeps byte codes out of the list: 84h draws ä, and its capital Ä is then
  // found at 8Eh.
  for (const auto& [small, capital] : kPairs)
    if (kGlyphs[b] == small) return static_cast<Byte>(FromUnicode(capital));
  return b;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Without the cast, a signed char of 80h or more would turn into a huge index.
  for (char ch : bytes) AppendUtf8(out, kGlyphs[static_cast<Byte>(ch)]);
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    Byte b = static_cast<Byte>(utf8[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // ASCII, stray continuation bytes and a sequence cut off by the end of the text are copied as
    // single bytes.
    if (extra == 0 || i + extra >= utf8.size()) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The mask keeps the payload of the lead byte: for C3h 84h it is 1Fh, leaving 3, and the loop
    // makes that C4h, the code point of Ä.
    char32_t c = b & (0x3F >> extra);
    bool wellFormed = true;
    for (int k = 1; k <= extra; ++k) {
      Byte cont = static_cast<Byte>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) wellFormed = false;
      c = (c << 6) | (cont & 0x3F);
    }
    // Only the lead byte is consumed, so a valid character starting right after it is still
    // converted.
    if (!wellFormed) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int mapped = FromUnicode(c);
    out += static_cast<char>(mapped < 0 ? '?' : mapped);
    i += extra + 1;
  }
  return out;
}

}  // namespace cp437
