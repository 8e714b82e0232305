/*
 * Turns key scripts such as R<Enter> into key presses and back, and compares the result with keys
 * built by hand. Symbols in a script end up as code page 437 bytes, so the conversions between
 * UTF-8, Unicode and that code page are pinned here too. The last group goes from a typed glyph to
 * the key that yields it, with a bool telling whether there is one.
 */
#include "console/keys.hpp"

#include <gtest/gtest.h>

#include "base/cp437.hpp"

namespace {

using namespace console;

TEST(KeyNotation, ParsesOrdinaryAndNamedKeys) {
  auto keys = ParseKeys("R<Enter><F10>x<Esc><lt><A-h>Å");
  ASSERT_TRUE(keys);
  std::vector<KeyPress> expected = {OrdinaryKey('R'),       OrdinaryKey(kKeyEnter),
                                    FunctionKey(10),        OrdinaryKey('x'),
                                    OrdinaryKey(kKeyEsc),   OrdinaryKey('<'),
                                    ExtendedKey(kScanAltH), OrdinaryKey(cp437::kForAll)};
  EXPECT_EQ(*keys, expected);
  // The literal 59 ties <F1> to its scan code without going through FunctionKey.
  EXPECT_EQ((*ParseKeys("<Up><PgDn><F1>"))[2], ExtendedKey(59));
}

TEST(KeyNotation, RefusesUnknownNamesAndOpenBrackets) {
  EXPECT_FALSE(ParseKeys("<Bogus>"));
  // The a in front is valid, yet the unclosed bracket makes the whole script fail.
  EXPECT_FALSE(ParseKeys("a<Enter"));
}

TEST(KeyNotation, RoundTrips) {
  std::string script =
      "Q<Up><Down><Left><Right><PgUp><PgDn><Home><End><Ins><Del><BS><F5><F10><lt>É y";
  auto keys = ParseKeys(script);
  ASSERT_TRUE(keys);
  EXPECT_EQ(FormatKeys(*keys), script);
}

TEST(Cp437, SymbolsConvertBothWays) {
  // A symbol takes one byte here, so the indexes below count glyphs: A is 0, » is 1, B is 2, ├ is
  // 3.
  std::string bytes = cp437::FromUtf8("A»B├¬ÅxÉy Γ═⌂");
  EXPECT_EQ(static_cast<Byte>(bytes[1]), cp437::kImplies);
  EXPECT_EQ(static_cast<Byte>(bytes[3]), cp437::kTurnstile);
  EXPECT_EQ(static_cast<Byte>(bytes[4]), cp437::kNot);
  EXPECT_EQ(static_cast<Byte>(bytes[5]), cp437::kForAll);
  EXPECT_EQ(static_cast<Byte>(bytes[7]), cp437::kExists);
  EXPECT_EQ(cp437::ToUtf8(bytes), "A»B├¬ÅxÉy Γ═⌂");
  EXPECT_EQ(cp437::FromUtf8("€"), "?");
  // Two bytes sharing one Unicode character would break this way back for one of them.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(cp437::FromUnicode(cp437::ToUnicode(static_cast<Byte>(b))), b);
}

}  // namespace

namespace {

TEST(TypedSymbolKeys, ATypedSymbolIsTheKeyThatGivesIt) {
  const std::vector<std::pair<char32_t, console::KeyPress>> cases = {
      {U'¬', console::FunctionKey(1)},   {U'∧', console::FunctionKey(2)},
      {U'∨', console::FunctionKey(3)},   {U'→', console::FunctionKey(4)},
      {U'»', console::FunctionKey(4)},   {U'∀', console::FunctionKey(5)},
      {U'∃', console::FunctionKey(6)},   {U'⊢', console::OrdinaryKey('>')},
      {U'├', console::OrdinaryKey('>')},
  };
  for (const auto& [glyph, want] : cases) {
    console::KeyPress key;
    EXPECT_TRUE(console::KeyOfTypedSymbol(glyph, key)) << static_cast<int>(glyph);
    EXPECT_EQ(key, want) << static_cast<int>(glyph);
  }
  // Δ stands for no key, Å and É are keys of their own, and letters are letters.
  console::KeyPress key;
  for (char32_t other : {U'Δ', U'Å', U'É', U'a', U'v', U'&', U'Γ'})
    EXPECT_FALSE(console::KeyOfTypedSymbol(other, key)) << static_cast<int>(other);
}

}  // namespace
