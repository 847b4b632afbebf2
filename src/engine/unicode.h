#pragma once
// Text as code points: UTF-8 decoding and encoding, and the lower case of a character for lookups that ignore
// case (Latin-1, Latin Extended-A, Greek and Cyrillic; other characters are their own lower case).
#include <string>
#include <string_view>

// UTF-8 to code points; broken sequences become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Code points to UTF-8; a code point that is not a character (a surrogate, above U+10FFFF) becomes U+FFFD.
std::string encodeUtf8(std::u32string_view text);
std::string encodeUtf8(char32_t character);

namespace unicode {
// The lower-case form of a character ('Å' → 'å', 'İ' → 'i', 'Ÿ' → 'ÿ'); a character without one is returned as is.
char32_t toLower(char32_t character);
std::u32string toLower(std::u32string_view text);
}  // namespace unicode
