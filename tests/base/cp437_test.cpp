/*
 * Tests the mapping between CP437 bytes and Unicode glyphs in both directions, and the UTF-8
 * helpers built on it. Cp437ToUnicode gives every byte, control bytes included, a visible glyph.
 * TypedTextToCp437 maps typed text back, taking look-alikes and putting a fill character where
 * nothing fits. Utf8ToCp437, used for host names, takes only exact printable glyphs and reports
 * failure, writing '_' in place. NextUtf8 and AppendUtf8 decode and encode, replacing malformed
 * input with U+FFFD.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace vorn::base {
namespace {

// Control bytes map to picture glyphs, and 0x00 maps to a plain blank rather than to a control
// code.
TEST(Cp437Test, GlyphsThatAreEasyToGetWrong) {
  const struct {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x0A, U'\u25D9'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {0x41, U'A'},      {0x7F, U'\u2302'}, {0x82, U'\u00E9'},
      {0x9E, U'\u20A7'}, {0xB3, U'\u2502'}, {0xCD, U'\u2550'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xEE, U'\u03B5'}, {0xF9, U'\u2219'},
      {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

TEST(Cp437Test, EveryByteHasAVisibleGlyphAndRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const char32_t g = Cp437ToUnicode(static_cast<uint8_t>(b));
    // Code points below 0x20 and those from 0x7F to 0x9F would act as controls on a terminal, so
    // no byte may map into them.
    EXPECT_GE(g, 0x20u) << "byte " << b << " would reach the terminal as a control";
    EXPECT_FALSE(g >= 0x7F && g < 0xA0) << "byte " << b;
    // Byte 0 is left out of the round trip because its glyph is the blank, which maps back to
    // 0x20.
    if (b != 0) {
      EXPECT_EQ(UnicodeToCp437(g), b) << "byte " << b;
    }
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);  // the blank is 0x20, not 0x00
}

TEST(Cp437Test, ReverseMapForTypedText) {
  EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 0x82);  // é
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);  // β typed for ß
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);    // € has no CP437 byte
  EXPECT_EQ(UnicodeToCp437(0), -1);
}

TEST(Cp437Test, Utf8Conversions) {
  // Each byte becomes its glyph's UTF-8, so ESC arrives as an arrow and a sequence such as ESC[2J
  // is shown rather than obeyed.
  EXPECT_EQ(Cp437ToUtf8(std::string("\xC9\xCD\xBB", 3)), "╔═╗");
  EXPECT_EQ(Cp437ToUtf8(std::string("a\x1b[2J", 5)), "a←[2J");
  // A character with no CP437 byte becomes '?' by default, or the given fill character; a
  // truncated sequence gives one fill per byte, so "\xE2\x82" gives "##".
  EXPECT_EQ(TypedTextToCp437("Café €"), "Caf\x82 ?");
  EXPECT_EQ(TypedTextToCp437("x\xE2\x82", '#'), "x##");  // cut-off sequence
  EXPECT_EQ(Cp437ToUtf8("\x82\x1B\x07"), "\xC3\xA9\xE2\x86\x90\xE2\x80\xA2");  // no ESC, no BEL
}

TEST(Cp437Test, HostNamesConvertOnlyExactPrintableGlyphs) {
  std::string out;
  // "é" and the light shade U+2591 are exact glyphs of 0x82 and 0xB0, so the call succeeds.
  EXPECT_TRUE(Utf8ToCp437("caf\xC3\xA9 \xE2\x96\x91", out));
  EXPECT_EQ(out, "caf\x82 \xB0");
  // Each unit that cannot be converted, whether a decoded character such as the three-byte CJK one
  // or a lone invalid byte such as 0xFF, becomes one '_', and the call returns false.
  EXPECT_FALSE(Utf8ToCp437("a\tb\xFF\xE6\x97\xA5", out));
  EXPECT_EQ(out, "a_b__");
  // Each byte of the overlong pair is rejected on its own, which gives two '_'.
  EXPECT_FALSE(Utf8ToCp437("\xC0\xAF", out));  // overlong '/': not valid UTF-8
  EXPECT_EQ(out, "__");
  // Typed text takes look-alikes and control pictures; host names do not.
  const struct {
    std::string text;
    std::string typed;
  } cases[] = {
      {"\xCE\xB2", "\xE1"},               // Greek beta
      {"\xE2\x98\xBA", "\x01"},           // the smiley glyph of 0x01
      {"\xE2\x8C\x82", "\x7F"},           // the house glyph of 0x7F
      {std::string("\x7F", 1), "?"},     // DEL
      {std::string("\0", 1), std::string("\0", 1)},
      {"\xEF\xBF\xBD", "?"},               // a real U+FFFD
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedTextToCp437(c.text), c.typed) << c.text;
    // Host names refuse every one of these, including the look-alikes that typed text accepts.
    EXPECT_FALSE(Utf8ToCp437(c.text, out)) << c.text;
    EXPECT_EQ(out, "_") << c.text;
  }
  // U+00A0 is the exact glyph of 0xFF, so the call accepts it.
  EXPECT_TRUE(Utf8ToCp437("\xC2\xA0", out));  // no-break space is 0xFF
  EXPECT_EQ(out, "\xFF");
}

TEST(Cp437Test, MalformedUtf8NeverReadsPastTheEnd) {
  const struct {
    std::string text;
    std::u32string decoded;
  } cases[] = {
      {"\xC3\xA9", U"\u00E9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xE2\x82", U"\uFFFD\uFFFD"},           // cut off at the end
      {"\x80z", U"\uFFFDz"},
  };
  for (const auto& c : cases) {
    std::u32string got;
    size_t pos = 0;
    char32_t cp = 0;
    while (NextUtf8(c.text, &pos, &cp)) got += cp;
    EXPECT_EQ(got, c.decoded) << c.text;
    // The position must end exactly at the text's size: every byte is consumed and the decoder
    // never steps beyond the end.
    EXPECT_EQ(pos, c.text.size());
  }
  std::string out;
  // 0x110000 lies above the Unicode range, so the three bytes of U+FFFD are written.
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vorn::base
