#include "engine/unicode.h"

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : b & (0x7f >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (next & 0x3f);
    }
    // Overlong forms and surrogates are refused like any other broken sequence.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || c < minimum[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

std::string encodeUtf8(char32_t c) {
  if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += encodeUtf8(c);
  return out;
}

namespace unicode {

char32_t toLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xc0) return c;
  // Latin-1: À…Þ, but × is no letter.
  if (c <= 0xde) return c == 0xd7 ? c : c + 0x20;
  if (c < 0x100) return c;
  // Latin Extended-A pairs capitals with the next code point, with the parity changing at the gaps of ĸ and ŉ.
  if (c <= 0x017f) {
    if (c == 0x0130) return U'i';  // İ: its lower case is the dotted i
    if (c == 0x0178) return 0xff;  // Ÿ lies here, its small letter in Latin-1
    if (c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017f) return c;  // ı ĸ ŉ ſ have no capital here
    bool evenCapitals = c < 0x0138 || (c >= 0x014a && c < 0x0178);
    bool isCapital = evenCapitals ? (c % 2 == 0) : (c % 2 == 1);
    return isCapital ? c + 1 : c;
  }
  // Greek: accented capitals first, then the alphabet (U+03A2 is unassigned).
  if (c == 0x0386) return 0x03ac;
  if (c >= 0x0388 && c <= 0x038a) return c + 0x25;
  if (c == 0x038c) return 0x03cc;
  if (c == 0x038e || c == 0x038f) return c + 0x3f;
  if (c >= 0x0391 && c <= 0x03ab && c != 0x03a2) return c + 0x20;
  // Cyrillic: Ѐ…Џ, then А…Я.
  if (c >= 0x0400 && c <= 0x040f) return c + 0x50;
  if (c >= 0x0410 && c <= 0x042f) return c + 0x20;
  return c;
}

std::u32string toLower(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = toLower(c);
  return out;
}

}  // namespace unicode
