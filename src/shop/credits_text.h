#pragma once
// What the credits list, from content/credits.json: sections, each a heading (a translation key) and lines shown
// as written (names and licences are not translated):
//   {"sections": [{"heading": "credits fonts", "lines": ["DejaVu Sans: Bitstream Vera licence", …]}, …]}
#include <string>
#include <vector>

struct CreditsText {
  struct Section {
    std::string heading;  // translation key
    std::vector<std::string> lines;
  };
  static constexpr const char* file = "credits.json";

  std::vector<Section> sections;

  // Reads the content file; throws ContentError naming the file and field.
  static CreditsText load();
  // The font files ("fonts/NotoSansCJK-Bold-subset.otf") whose family (the name up to its first '-') no line
  // names, spaces aside: a font the game ships must be credited with its licence.
  std::vector<std::string> uncreditedFonts(const std::vector<std::string>& fontFiles) const;
};
