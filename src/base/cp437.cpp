#include "base/cp437.hpp"

#include <array>
#include <utility>

namespace cp437 {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
#include "base/cp437_table.inc"
};

// The symbols of today's logic books, for the notation's bytes.
struct LogicGlyph {
  Byte byte;
  char32_t glyph;
};
constexpr LogicGlyph kLogicGlyphs[] = {
    {kForAll, U'\u2200'},     // ∀
    {kExists, U'\u2203'},     // ∃
    {kImplies, U'\u2192'},    // →
    {kTurnstile, U'\u22A2'},  // ⊢
    {kDelta, U'\u0394'},      // Δ
};

// Symbols of the logic books that the screen shows as the code page's own.
constexpr LogicGlyph kOtherLogicSymbols[] = {
    {kAnd, U'\u2227'},  // ∧
    {kOr, U'\u2228'},   // ∨
};

constexpr Byte kNotationBytes[] = {kNot, kImplies, kForAll, kExists, kTurnstile, kGamma, kDelta};

// The character at bytes[i] and the number of bytes it takes; 0 where the bytes are not UTF-8:
// a stray continuation byte, a sequence cut short, an overlong form, a surrogate, or a code
// point beyond U+10FFFF.
int DecodeUtf8(std::string_view bytes, size_t i, char32_t& c) {
  const Byte b = static_cast<Byte>(bytes[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  int extra = 0;
  char32_t least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1, least = 0x80, c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2, least = 0x800, c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3, least = 0x10000, c = b & 0x07;
  } else {
    return 0;
  }
  if (i + extra >= bytes.size()) return 0;
  for (int k = 1; k <= extra; ++k) {
    const Byte next = static_cast<Byte>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return extra + 1;
}

// A glyph of a notation byte, in either set, or another logic symbol.
bool IsNotationGlyph(char32_t c) {
  for (Byte b : kNotationBytes)
    if (c == kGlyphs[b] || c == GlyphOf(b, Glyphs::kLogic)) return true;
  return FromLogicSymbol(c) >= 0;
}

}  // namespace

char32_t ToUnicode(Byte b) {
  return kGlyphs[b];
}

int FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int b = 0x80; b < 256; ++b)
    if (kGlyphs[b] == c) return b;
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
  for (char ch : bytes) AppendUtf8(out, kGlyphs[static_cast<Byte>(ch)]);
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    Byte b = static_cast<Byte>(utf8[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= utf8.size()) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t c = b & (0x3F >> extra);
    bool wellFormed = true;
    for (int k = 1; k <= extra; ++k) {
      Byte cont = static_cast<Byte>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) wellFormed = false;
      c = (c << 6) | (cont & 0x3F);
    }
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

char32_t GlyphOf(Byte b, Glyphs glyphs) {
  if (glyphs == Glyphs::kLogic)
    for (const LogicGlyph& g : kLogicGlyphs)
      if (g.byte == b) return g.glyph;
  return kGlyphs[b];
}

int FromLogicGlyph(char32_t c) {
  for (const LogicGlyph& g : kLogicGlyphs)
    if (g.glyph == c) return g.byte;
  return -1;
}

int FromLogicSymbol(char32_t c) {
  for (const LogicGlyph& g : kOtherLogicSymbols)
    if (g.glyph == c) return g.byte;
  return FromLogicGlyph(c);
}

// Why a file in the code page is never taken for UTF-8: the UTF-8 form of every symbol that
// counts as a sign of UTF-8, read in the code page, is a box-drawing or Greek character followed
// by accented letters or signs: ├ is "Γö£", ¬ "┬¼", » "┬╗", Å "├à", É "├ë", Γ "╬ô", ∀ "ΓêÇ",
// ⊢ "Γèó". None of these can stand in a goal (after a turnstile comes a letter, a bracket, ¬, Å
// or É, never à or ë). Moreover a task file in the code page is not even valid UTF-8 as soon as
// one turnstile is followed by a letter or a bracket (C3h needs a byte 80h-BFh after it), or one
// ¬ » Å É stands after anything but a turnstile. Accented letters alone are no sign of UTF-8:
// the turnstile followed by ¬ or » is the UTF-8 form of ê and ï.
CodePageText ReadAsCodePage(std::string_view bytes) {
  CodePageText out;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  bool ascii = true, valid = true, notation = false;
  int line = 1, faultLine = 0;
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const int n = DecodeUtf8(bytes, i, c);
    if (n == 0) {
      if (valid) faultLine = line;
      valid = ascii = false;
      ++i;
      continue;
    }
    if (c >= 0x80) ascii = false;
    if (IsNotationGlyph(c)) notation = true;
    if (c == '\n') ++line;
    i += static_cast<size_t>(n);
  }
  out.validUtf8 = valid;
  if (ascii || !valid || !(notation || marked)) {
    out.encoding = ascii ? Encoding::kAscii : Encoding::kCodePage;
    out.bytes = std::string(bytes);
    if (!valid && (notation || marked)) out.brokenUtf8Line = faultLine;
    return out;
  }
  out.encoding = Encoding::kUtf8;
  out.bytes.reserve(bytes.size());
  line = 1;
  int column = 1;
  for (size_t i = marked ? kByteOrderMark.size() : 0; i < bytes.size(); ++column) {
    char32_t c = 0;
    i += static_cast<size_t>(DecodeUtf8(bytes, i, c));
    int b = c < 0x80 ? static_cast<int>(c) : FromLogicSymbol(c);
    if (b < 0) b = FromUnicode(c);
    if (b < 0) {
      if (out.refused.empty()) {
        out.refusedLine = line;
        out.refusedCharacter = c;
      }
      out.refused.push_back(RefusedCharacter{line, column, c});
      b = '?';
    }
    if (c == '\n') {
      ++line;
      column = 0;
    }
    out.bytes += static_cast<char>(b);
  }
  return out;
}

}  // namespace cp437
