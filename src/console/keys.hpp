// Key pairs as the program reads them, and the readable key notation of the scripted tests.
//
// An ordinary key is (its CP437 code, scan code blank); an extended key is (0, its PC scan
// code). The notation writes ordinary keys as themselves (UTF-8, mapped to CP437) and the others
// in angle brackets: <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home>
// <End> <Ins> <Del> <F1>..<F10> <A-h> and <lt> for "<" itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"

namespace console {

using base::Byte;

inline constexpr Byte kScanNone = ' ';
inline constexpr Byte kScanUp = 72;
inline constexpr Byte kScanDown = 80;
inline constexpr Byte kScanLeft = 75;
inline constexpr Byte kScanRight = 77;
inline constexpr Byte kScanPgUp = 73;
inline constexpr Byte kScanPgDn = 81;
inline constexpr Byte kScanHome = 71;
inline constexpr Byte kScanEnd = 79;
inline constexpr Byte kScanIns = 82;
inline constexpr Byte kScanDel = 83;
inline constexpr Byte kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr Byte kScanF10 = 68;
inline constexpr Byte kScanAltH = 35;

inline constexpr Byte kKeyEnter = 13;
inline constexpr Byte kKeyEsc = 27;
inline constexpr Byte kKeyBackspace = 8;
inline constexpr Byte kKeyTab = 9;

struct KeyPress {
  Byte ch = 0;
  Byte scan = kScanNone;
  bool operator==(const KeyPress&) const = default;
  bool Extended() const { return ch == 0; }
};

inline KeyPress OrdinaryKey(Byte ch) {
  return KeyPress{ch, kScanNone};
}
inline KeyPress ExtendedKey(Byte scan) {
  return KeyPress{0, scan};
}
inline KeyPress FunctionKey(int n) {
  return ExtendedKey(static_cast<Byte>(kScanF1 + n - 1));
}

/// The key a typed or pasted symbol of the notation stands for, whichever glyphs are drawn: ¬
/// is F1, ∧ F2, ∨ F3, → and » F4, ∀ F5, ∃ F6, ⊢ and ├ the ">" key, so that the symbol gives what
/// the key gives. False for any other character (Å and É are keys of their own).
bool KeyOfTypedSymbol(char32_t c, KeyPress& key);

/// Parses the key notation; nullopt for an unknown <name> or an unclosed "<".
std::optional<std::vector<KeyPress>> ParseKeys(std::string_view notation);
/// The notation of a key sequence; ParseKeys(FormatKeys(k)) == k.
std::string FormatKeys(const std::vector<KeyPress>& keys);

}  // namespace console
