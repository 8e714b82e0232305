// Code page 437: the byte codes of the symbols the program uses, and the glyph of every byte.
//
// This is the one home of the symbol codes. Source files stay UTF-8; a CP437 byte is always
// named through these constants (or converted from UTF-8 at an edge: files shown to the
// teacher, tests, the terminal).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"

namespace cp437 {

using base::Byte;

inline constexpr Byte kNot = 0xAA;        // ¬ negation
inline constexpr Byte kAnd = '&';         // conjunction
inline constexpr Byte kOr = 'v';          // disjunction (the small letter v)
inline constexpr Byte kImplies = 0xAF;    // » implication
inline constexpr Byte kForAll = 0x8F;     // Å universal quantifier
inline constexpr Byte kExists = 0x90;     // É existential quantifier
inline constexpr Byte kTurnstile = 0xC3;  // ├ separates antecedent and succedent
inline constexpr Byte kGamma = 0xE2;      // Γ context of a rule
inline constexpr Byte kDelta = 0x7F;      // ⌂ second context of a rule (drawn as the house glyph)
inline constexpr Byte kBar = 0xCD;        // ═ proof bar
inline constexpr Byte kVertical = 0xB3;   // │
inline constexpr Byte kArrowUp = 0x18;    // ↑
inline constexpr Byte kArrowDown = 0x19;  // ↓
inline constexpr Byte kArrowRight = 0x1A;        // →
inline constexpr Byte kArrowLeft = 0x1B;         // ←
inline constexpr Byte kSmallAUmlaut = 0x84;      // ä
inline constexpr Byte kSmallUUmlaut = 0x81;      // ü
inline constexpr Byte kSmallOUmlaut = 0x94;      // ö
inline constexpr Byte kSmallOCircumflex = 0x93;  // ô
inline constexpr Byte kAUmlautCapital = 0x8E;    // Ä

/// The Unicode code point of the glyph drawn for a byte.
char32_t ToUnicode(Byte b);
/// The byte whose glyph is the code point, or -1 when code page 437 has no such glyph.
int FromUnicode(char32_t c);

/// CP437 bytes to UTF-8 text (every byte as its glyph).
std::string ToUtf8(std::string_view bytes);
template <int N>
std::string ToUtf8(const base::Text<N>& t) {
  return ToUtf8(std::string_view(reinterpret_cast<const char*>(t.Data()), t.Length()));
}
/// UTF-8 text to CP437 bytes; a character without a CP437 glyph becomes "?". Malformed UTF-8
/// bytes are taken as CP437 bytes unchanged.
std::string FromUtf8(std::string_view utf8);

/// The capital of a letter: a-z and the code page's accented small letters that have a capital
/// in it (ä Ä, ö Ö, ü Ü, é É, å Å, æ Æ, ç Ç, ñ Ñ); every other byte unchanged. File names are
/// compared with it where letter case must not matter.
Byte UpperCase(Byte b);

/// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t c);

/// The glyphs the notation's bytes are drawn with on the screen.
enum class Glyphs {
  /// The code page's own: Å for all, É there is, » implies, ├ the turnstile, ⌂ the second list.
  kCodePage,
  /// The symbols of today's logic books: ∀ (8Fh), ∃ (90h), → (AFh), ⊢ (C3h), Δ (7Fh).
  kLogic,
};
/// The code point drawn for a byte; only the five notation bytes differ between the sets.
char32_t GlyphOf(Byte b, Glyphs glyphs);
/// The notation byte a logic glyph (∀ ∃ → ⊢ Δ) stands for, or -1 for any other character.
int FromLogicGlyph(char32_t c);
/// The notation byte a symbol of today's logic books stands for: a logic glyph, or ∧ for "&" and
/// ∨ for "v", which the screen shows as the code page's own; -1 for any other character.
int FromLogicSymbol(char32_t c);

/// How the bytes of a text file were read.
enum class Encoding {
  /// Bytes below 80h only: the same in the code page and in UTF-8.
  kAscii,
  kCodePage,
  /// Converted from UTF-8 to the code page.
  kUtf8,
};

/// A character of a UTF-8 file that the code page lacks: its line and its column (both from 1,
/// the column counted in characters).
struct RefusedCharacter {
  int line = 0;
  int column = 0;
  char32_t character = 0;
};

/// A text file written on another system (a teacher's task file), in the code page.
struct CodePageText {
  Encoding encoding = Encoding::kAscii;
  /// The text in the code page; when refused, with "?" for each character the code page lacks.
  std::string bytes;
  /// A UTF-8 file that holds a character the code page lacks is refused: the line of the first
  /// one (from 1) and the character. 0 when not refused.
  int refusedLine = 0;
  char32_t refusedCharacter = 0;
  /// Every such character, in the order of the file.
  std::vector<RefusedCharacter> refused;
  /// A file read in the code page although it holds symbols of the notation in UTF-8, because
  /// it is not valid UTF-8 throughout: the line of the first fault. 0 otherwise.
  int brokenUtf8Line = 0;
  /// The bytes are valid UTF-8 throughout, whichever way they were read.
  bool validUtf8 = false;
};

/// Reads a text file that may be UTF-8. It is taken for UTF-8 when it is valid UTF-8 and holds
/// at least one symbol of the notation (├ ¬ » Å É Γ ⌂, or a logic symbol ∀ ∃ → ⊢ Δ ∧ ∨) or
/// starts with a byte order mark (which is dropped); it is then converted character by
/// character, the logic symbols to the notation's bytes. Anything else is code page text, taken
/// as it is.
CodePageText ReadAsCodePage(std::string_view bytes);

}  // namespace cp437
