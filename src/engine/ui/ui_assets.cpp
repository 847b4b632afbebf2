/*
 * Caches fonts by name and sprite sheets by index file, so that later requests share the object
 * loaded first.
 */
#include "engine/ui/ui_assets.h"

#include "engine/content_json.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

std::shared_ptr<Font> UiAssets::font(const std::string& name) {
  auto it = fonts_.find(name);
  if (it != fonts_.end()) return it->second;
  const std::string file = "ui/fonts.json";
  nlohmann::json json = JsonField::parseFile(file);
  JsonField faces = JsonField(json, file, "")[name];
  std::vector<std::string> files;
  for (const JsonField& f : faces.items()) files.push_back(f.asString());
  faces.check(!files.empty(), "needs at least one font file");
  std::shared_ptr<Font> font = Font::load(files, name);
  // Stored only after a successful load: if the parsing, the check or the load throws, the map
  // stays as it was and the next call tries again.
  fonts_.emplace(name, font);
  return font;
}

std::shared_ptr<SpriteSheet> UiAssets::spriteSheet(const std::string& indexFile) {
  auto it = sheets_.find(indexFile);
  if (it != sheets_.end()) return it->second;
  std::shared_ptr<SpriteSheet> sheet = SpriteSheet::load(indexFile);
  sheets_.emplace(indexFile, sheet);
  return sheet;
}
