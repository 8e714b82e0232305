// The code page: the two glyph sets, letter case, and task files written in UTF-8.
#include "base/cp437.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cp437::Encoding;
using cp437::Glyphs;

// Binary mode keeps "\r\n" as it is in the file, which the byte comparisons rely on. A file that
// cannot be opened gives an empty string, so callers must check for that.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Glyphs, OnlyTheFiveNotationBytesAreDrawnOtherwiseInTheLogicSet) {
  const std::vector<std::pair<cp437::Byte, char32_t>> logic = {{cp437::kForAll, U'∀'},
                                                               {cp437::kExists, U'∃'},
                                                               {cp437::kImplies, U'→'},
                                                               {cp437::kTurnstile, U'⊢'},
                                                               {cp437::kDelta, U'Δ'}};
  // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<cp437::Byte>(b);
    EXPECT_EQ(cp437::GlyphOf(byte, Glyphs::kCodePage), cp437::ToUnicode(byte)) << b;
    // The expected glyph is the code page's own character unless the byte is one of the five in
    // the table.
    char32_t want = cp437::ToUnicode(byte);
    for (const auto& [notation, glyph] : logic)
      if (notation == byte) want = glyph;
    EXPECT_EQ(cp437::GlyphOf(byte, Glyphs::kLogic), want) << b;
  }
  // The way back accepts only the logic glyphs. "├" is refused although it stands for the same
  // byte as "⊢", because it belongs to the code page set.
  for (const auto& [notation, glyph] : logic) EXPECT_EQ(cp437::FromLogicGlyph(glyph), notation);
  EXPECT_EQ(cp437::FromLogicGlyph(U'├'), -1);
  EXPECT_EQ(cp437::FromLogicGlyph(U'A'), -1);
}

// The byte of a one-character UTF-8 text.
cp437::Byte B(const char* utf8) {
  // Only the first byte is taken, and at(0) throws on an empty text instead of reading past it.
  return static_cast<cp437::Byte>(cp437::FromUtf8(utf8).at(0));
}

TEST(UpperCase, FoldsTheLettersOfTheCodePage) {
  // Besides pairs of letters, the table holds characters that must come back unchanged: capitals,
  // signs, and "ß", which has no capital in the code page.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"a", "A"}, {"z", "Z"}, {"A", "A"}, {".", "."}, {"ü", "Ü"}, {"ä", "Ä"},
      {"é", "É"}, {"å", "Å"}, {"Ö", "Ö"}, {"ß", "ß"}, {"¬", "¬"}, {"├", "├"}};
  for (const auto& [small, capital] : cases)
    EXPECT_EQ(cp437::UpperCase(B(small)), B(capital)) << small;
}

// One input and everything ReadAsCodePage should report about it. Line numbers count from 1, and 0
// means that there was nothing to report.
struct Reading {
  std::string name;
  std::string bytes;
  Encoding encoding;
  std::string codePage;  // the bytes read, "?" for a character refused
  // The line of the first character that the code page lacks, with that character below. The rest
  // of the text is still converted.
  int refusedLine = 0;
  char32_t refused = 0;
  // The line where the bytes stop being valid UTF-8. Such a text is then read as code page bytes
  // and passed through unchanged.
  int brokenLine = 0;
};

// Valid UTF-8 alone is not enough to be read as such. In the code page "├¬" is the bytes C3 AA,
// which are also the UTF-8 form of "ê", so a symbol of the notation or a byte order mark has to
// decide.
TEST(ReadAsCodePage, TakesUtf8OnlyWhenItHoldsTheNotation) {
  const std::string sample = Slurp(std::filesystem::path(TURNSTILE_DATA_DIR) / "SAMPLE.TSK");
  // The readable source of the sample must convert to exactly the bytes of the sample file, so the
  // two files have to be changed together.
  const std::string sampleSource =
      Slurp(std::filesystem::path(TURNSTILE_DATA_DIR) / "src" / "SAMPLE.TSK.txt");
  ASSERT_FALSE(sample.empty());
  ASSERT_NE(sample, sampleSource);
  const std::vector<Reading> cases = {
      {"the sample file", sample, Encoding::kCodePage, sample},
      {"the sample file's UTF-8 source", sampleSource, Encoding::kUtf8, sample},
      {"plain ASCII", "Tasks\r\n1 A&B>B\r\n", Encoding::kAscii, "Tasks\r\n1 A&B>B\r\n"},
      {"UTF-8 with headings", "Übungen\r\n1 A├A /1\r\n", Encoding::kUtf8,
       cp437::FromUtf8("Übungen\r\n1 A├A /1\r\n")},
      {"logic glyphs", "1 ∀xP[x]⊢∃xP[x]\n2 A→B,A⊢B\n", Encoding::kUtf8,
       cp437::FromUtf8("1 ÅxP[x]├ÉxP[x]\n2 A»B,A├B\n")},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "1 A&B>B\n",
       Encoding::kUtf8, "1 A&B>B\n"},
      // Code page files that are valid UTF-8 ("1 Aê" and "1 P[x]Ð"), without a symbol in UTF-8.
      {"code page ├¬", cp437::FromUtf8("1 A├¬B /3\n"), Encoding::kCodePage,
       cp437::FromUtf8("1 A├¬B /3\n")},
      {"code page ├É", cp437::FromUtf8("1 P[x]├ÉxP[x]\n"), Encoding::kCodePage,
       cp437::FromUtf8("1 P[x]├ÉxP[x]\n")},
      {"a character the code page lacks", "1 A├A\n2 A€\n3 B├B\n", Encoding::kUtf8,
       cp437::FromUtf8("1 A├A\n2 A?\n3 B├B\n"), 2, U'€'},
      {"and and or of the logic books", "1 A⊢A\n\n3 A∧B⊢A∨C\n", Encoding::kUtf8,
       cp437::FromUtf8("1 A├A\n\n3 A&B├AvC\n")},
      {"or alone makes it UTF-8", "Übung\n1 A∨B├BvA\n", Encoding::kUtf8,
       cp437::FromUtf8("Übung\n1 AvB├BvA\n")},
      {"Latin-1 in a UTF-8 file", "1 A├A\n2 caf\xE9\n", Encoding::kCodePage, "1 A├A\n2 caf\xE9\n",
       0, 0, 2},
      {"an overlong form", "1 A├A\n\xC0\xAF\n", Encoding::kCodePage, "1 A├A\n\xC0\xAF\n", 0, 0, 2},
      {"a sequence cut short", "1 A├A\n2 \xE2\x94", Encoding::kCodePage, "1 A├A\n2 \xE2\x94", 0, 0,
       2},
  };
  for (const Reading& r : cases) {
    const cp437::CodePageText read = cp437::ReadAsCodePage(r.bytes);
    EXPECT_EQ(read.encoding, r.encoding) << r.name;
    EXPECT_EQ(read.bytes, r.codePage) << r.name;
    EXPECT_EQ(read.refusedLine, r.refusedLine) << r.name;
    EXPECT_EQ(read.refusedCharacter, r.refused) << r.name;
    EXPECT_EQ(read.brokenUtf8Line, r.brokenLine) << r.name;
  }
  // Every character the code page lacks is told with its line and column.
  const cp437::CodePageText read = cp437::ReadAsCodePage("1 A⇒B⊢A\r\n2 €\n\n4 A├A “x” €\n");
  // An ASSERT, because the loop below indexes the list and must not run on a shorter one.
  ASSERT_EQ(read.refused.size(), 5u);
  const std::vector<std::vector<int>> places = {{1, 4}, {2, 3}, {4, 7}, {4, 9}, {4, 11}};
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(read.refused[i].line, places[i][0]) << i;
    EXPECT_EQ(read.refused[i].column, places[i][1]) << i;
  }
  EXPECT_EQ(read.refused[0].character, U'⇒');
  EXPECT_EQ(read.refused[3].character, U'”');

  // Whether the bytes are UTF-8 is told whichever way they are read.
  EXPECT_FALSE(cp437::ReadAsCodePage(sample).validUtf8);
  // E9 announces a three-byte sequence, but the text ends there.
  EXPECT_FALSE(cp437::ReadAsCodePage("caf\xE9").validUtf8);
  // Valid as UTF-8 although it is read as code page text: validUtf8 describes the bytes, not the
  // encoding chosen.
  EXPECT_TRUE(cp437::ReadAsCodePage(cp437::FromUtf8("1 A├¬B /3\n")).validUtf8);
  EXPECT_TRUE(cp437::ReadAsCodePage("Übungen\n1 A&B\n").validUtf8);
  EXPECT_TRUE(cp437::ReadAsCodePage("1 A&B\n").validUtf8);
}

}  // namespace
