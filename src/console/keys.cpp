/*
 * Turns key presses into readable notation and back, and finds the key that a typed logic symbol
 * stands for. One table of names serves both directions: parsing looks up a bracketed name in it,
 * formatting searches it by key. Parsing first converts the whole UTF-8 text to CP437, so it steps
 * through single bytes; formatting converts each unnamed key back to UTF-8.
 */
#include "console/keys.hpp"

#include <array>
#include <cctype>
#include <utility>

#include "base/cp437.hpp"

namespace console {
namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// FormatKeys takes the first entry whose key matches, so a second name for the same key would be
// parsed but never written. The "lt" entry is needed because a bare "<" opens a name in ParseKeys.
const std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", OrdinaryKey(kKeyEnter)},
    {"Esc", OrdinaryKey(kKeyEsc)},
    {"BS", OrdinaryKey(kKeyBackspace)},
    {"Tab", OrdinaryKey(kKeyTab)},
    {"lt", OrdinaryKey('<')},
    {"Up", ExtendedKey(kScanUp)},
    {"Down", ExtendedKey(kScanDown)},
    {"Left", ExtendedKey(kScanLeft)},
    {"Right", ExtendedKey(kScanRight)},
    {"PgUp", ExtendedKey(kScanPgUp)},
    {"PgDn", ExtendedKey(kScanPgDn)},
    {"Home", ExtendedKey(kScanHome)},
    {"End", ExtendedKey(kScanEnd)},
    {"Ins", ExtendedKey(kScanIns)},
    {"Del", ExtendedKey(kScanDel)},
    {"A-h", ExtendedKey(kScanAltH)},
    {"F1", FunctionKey(1)},
    {"F2", FunctionKey(2)},
    {"F3", FunctionKey(3)},
    {"F4", FunctionKey(4)},
    {"F5", FunctionKey(5)},
    {"F6", FunctionKey(6)},
    {"F7", FunctionKey(7)},
    {"F8", FunctionKey(8)},
    {"F9", FunctionKey(9)},
}};
// Stands outside the table, so KeyNamed and FormatKeys each test for it separately. Its scan code
// is 59 + 10 - 1 = 68.
const NamedKey kF10 = {"F10", FunctionKey(10)};

std::optional<KeyPress> KeyNamed(std::string_view name) {
  if (name == kF10.name) return kF10.key;
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

}  // namespace

bool KeyOfTypedSymbol(char32_t c, KeyPress& key) {
  // The notation's symbols and the keys that give them.
  static const std::pair<Byte, KeyPress> kKeys[] = {
      {cp437::kNot, FunctionKey(1)},         {cp437::kAnd, FunctionKey(2)},
      {cp437::kOr, FunctionKey(3)},          {cp437::kImplies, FunctionKey(4)},
      {cp437::kForAll, FunctionKey(5)},      {cp437::kExists, FunctionKey(6)},
      {cp437::kTurnstile, OrdinaryKey('>')},
  };
  int symbol = cp437::FromLogicSymbol(c);
  // The code page's own glyphs of the symbols that have no key of their own (Å and É have).
  if (symbol < 0 && (c == cp437::ToUnicode(cp437::kNot) || c == cp437::ToUnicode(cp437::kImplies) ||
                     c == cp437::ToUnicode(cp437::kTurnstile)))
    symbol = cp437::FromUnicode(c);
  // A symbol that is still negative equals no Byte, so an unmapped character ends in false with
  // key left untouched.
  for (const auto& [byte, keyOfIt] : kKeys)
    if (symbol == byte) {
      key = keyOfIt;
      return true;
    }
  return false;
}

std::optional<std::vector<KeyPress>> ParseKeys(std::string_view notation) {
  std::vector<KeyPress> keys;
  std::string bytes = cp437::FromUtf8(notation);
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '<') {
      // For "<F1>" at i = 0, close is 3, the name is the 2 bytes from index 1, and parsing goes on
      // at 4. A ">" outside brackets is an ordinary key.
      size_t close = bytes.find('>', i + 1);
      if (close == std::string::npos) return std::nullopt;
      std::optional<KeyPress> k = KeyNamed(std::string_view(bytes).substr(i + 1, close - i - 1));
      if (!k) return std::nullopt;
      keys.push_back(*k);
      i = close + 1;
    } else {
      keys.push_back(OrdinaryKey(static_cast<Byte>(bytes[i])));
      ++i;
    }
  }
  return keys;
}

std::string FormatKeys(const std::vector<KeyPress>& keys) {
  std::string out;
  for (const KeyPress& key : keys) {
    bool named = false;
    if (key == kF10.key) {
      out += "<F10>";
      continue;
    }
    for (const NamedKey& k : kNamedKeys) {
      if (k.key == key) {
        out += "<" + std::string(k.name) + ">";
        named = true;
        break;
      }
    }
    if (!named) cp437::AppendUtf8(out, cp437::ToUnicode(key.ch));
  }
  return out;
}

}  // namespace console
