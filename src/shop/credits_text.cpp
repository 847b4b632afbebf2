#include "shop/credits_text.h"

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
