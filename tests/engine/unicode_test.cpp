// Text as code points: UTF-8 both ways and the lower case used by lookups that ignore case.
#include <gtest/gtest.h>

#include "engine/unicode.h"

namespace {

TEST(UnicodeTest, LowerCaseOfLatinGreekAndCyrillicLetters) {
  struct Case {
    char32_t from, to;
  } cases[] = {
      {U'A', U'a'}, {U'z', U'z'}, {U'7', U'7'}, {U'Å', U'å'}, {U'Æ', U'æ'}, {U'Ø', U'ø'}, {U'Ö', U'ö'},
      {U'Ä', U'ä'}, {U'Ü', U'ü'}, {U'Ñ', U'ñ'}, {U'É', U'é'}, {U'Þ', U'þ'}, {U'ß', U'ß'}, {U'×', U'×'},
      {U'Ā', U'ā'}, {U'ķ', U'ķ'}, {U'Ĺ', U'ĺ'}, {U'Ł', U'ł'}, {U'Ň', U'ň'}, {U'Ŋ', U'ŋ'}, {U'Œ', U'œ'},
      {U'Ŷ', U'ŷ'}, {U'Ÿ', U'ÿ'}, {U'Ź', U'ź'}, {U'Ž', U'ž'}, {U'İ', U'i'}, {U'ı', U'ı'}, {U'ĸ', U'ĸ'},
      {U'Σ', U'σ'}, {U'Ά', U'ά'}, {U'Ώ', U'ώ'}, {U'Д', U'д'}, {U'Ё', U'ё'}, {U'中', U'中'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unicode::toLower(c.from), c.to) << encodeUtf8(c.from);
  EXPECT_EQ(unicode::toLower(U"Ærø Ö"), U"ærø ö");
}

TEST(UnicodeTest, EncodingAndDecodingGiveTheTextBack) {
  std::u32string text = U"aé中😀";
  EXPECT_EQ(encodeUtf8(text), "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
  EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
  EXPECT_EQ(encodeUtf8(char32_t{0xd800}), "\xef\xbf\xbd");  // a surrogate is no character
}

}  // namespace
