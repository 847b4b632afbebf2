/*
 * Reads the passenger colours from a JSON file and answers lookups by id. Construction goes over
 * the entries twice: the first pass makes the colours and their materials, the second links the
 * colour-blind alternatives, so an entry may name one that stands later in the file. The colours
 * are held by unique_ptr, so pointers handed out stay valid while the vector grows and until this
 * object is destroyed.
 */
#include "level/passenger_colors.h"

#include <map>

#include "engine/content_json.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"

PassengerColors::PassengerColors(Engine& engine)
    : PassengerColors(file, [&engine] { return engine.shared<SaveGameHandler>().getSaveGame().colorblindModeEnabled; }) {}

PassengerColors::PassengerColors(const std::string& relativeFile, std::function<bool()> colorblindModeEnabled) {
  nlohmann::json json = JsonField::parseFile(relativeFile);
  JsonField root(json, relativeFile, "");
  std::vector<JsonField> entries = root["colors"].items();
  std::map<std::string, PassengerColor*> byId;
  for (const JsonField& entry : entries) {
    auto color = std::make_unique<PassengerColor>();
    color->id = entry["id"].asString();
    if (color->id.empty()) entry["id"].fail("must not be empty");
    // A second entry with the same id could not be reached through find, which returns the first
    // match.
    if (byId.count(color->id)) entry["id"].fail("repeats the colour '" + color->id + "'");
    color->color = entry["color"].asColor();
    color->isUserControllable = entry.getBool("isUserControllable", true);
    if (entry.has("mark")) {
      std::optional<PassengerMark> mark = passengerMarkNamed(entry["mark"].asString());
      if (!mark) entry["mark"].fail("is no mark (ball, pyramid, diamond, disc, pillar, bar or none)");
      color->mark = *mark;
    }
    color->colorblindModeEnabled = colorblindModeEnabled;
    color->makeMaterials();
    byId[color->id] = color.get();
    colors_.push_back(std::move(color));
  }
  // entries[i] and colors_[i] belong together, as the first pass adds one colour per entry or
  // fails.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].has("colorblindColor") || entries[i]["colorblindColor"].json().is_null()) continue;
    JsonField alternative = entries[i]["colorblindColor"];
    auto it = byId.find(alternative.asString());
    if (it == byId.end()) alternative.fail("names no colour of this file");
    colors_[i]->colorblindColor = it->second;
  }
}

const PassengerColor* PassengerColors::find(const std::string& id) const {
  for (const auto& c : colors_)
    if (c->id == id) return c.get();
  return nullptr;
}
