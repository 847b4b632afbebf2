#include "progress/text_case.h"

namespace {
// The upper-case form of a code point the rule knows, else the code point itself.
char32_t upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xe0 && c <= 0xfe && c != 0xf7) return c - 32;  // à…þ without ÷
  if (c >= 0x430 && c <= 0x44f) return c - 32;             // а…я
  if (c == 0x451) return 0x401;                             // ё
  return c;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {  // only two-byte code points are ever changed
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}
}  // namespace

std::string upperCased(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      append(out, upper(b));
      continue;
    }
    bool twoBytes = (b & 0xe0) == 0xc0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xc0) == 0x80;
    if (!twoBytes) {
      out += text[i];
      continue;
    }
    char32_t c = (static_cast<char32_t>(b & 0x1f) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3f);
    if (c < 0x80) {  // an overlong form is not ours to change
      out += text[i];
      out += text[i + 1];
    } else {
      append(out, upper(c));
    }
    ++i;
  }
  return out;
}
