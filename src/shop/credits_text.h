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
};
