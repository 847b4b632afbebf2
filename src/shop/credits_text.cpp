/*
 * Reads the credits' sections from JSON and checks font files against them. uncreditedFonts looks
 * at the sections already held, so load has to come first.
 */
#include "shop/credits_text.h"

#include <algorithm>
#include <filesystem>

#include "engine/content_json.h"

CreditsText CreditsText::load() {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  CreditsText text;
  for (const JsonField& entry : root["sections"].items()) {
    Section section;
    section.heading = entry["heading"].asString();
    entry["heading"].check(!section.heading.empty(), "must name a translation key");
    for (const JsonField& line : entry["lines"].items()) section.lines.push_back(line.asString());
    text.sections.push_back(std::move(section));
  }
  return text;
}

std::vector<std::string> CreditsText::uncreditedFonts(const std::vector<std::string>& fontFiles) const {
  std::string credited;
  for (const Section& section : sections)
    for (const std::string& line : section.lines) credited += line + "\n";
  // Lines lose their spaces because file names have none; the line breaks stay, so no family can
  // match across two lines.
  credited.erase(std::remove(credited.begin(), credited.end(), ' '), credited.end());
  std::vector<std::string> missing;
  for (const std::string& file : fontFiles) {
    std::string stem = std::filesystem::path(file).stem().string();
    // "NotoSansCJK-Bold-subset.otf" is looked up as "NotoSansCJK", which a line with "Noto Sans
    // CJK" satisfies. Without a '-' the whole stem is used. Case matters.
    if (credited.find(stem.substr(0, stem.find('-'))) == std::string::npos) missing.push_back(file);
  }
  return missing;
}
