/*
 * Reads a JSON index of named rectangles in one picture and hands out the sprites by number or
 * name. load() checks every entry against the picture before building the sheet, and name lookups
 * go through indexOf() to the lookup by number, so both treat a miss alike.
 */
#include "engine/ui/sprite.h"

#include "engine/content_json.h"
#include "engine/render/texture.h"

Rect Sprite::uvRect() const {
  // Without a usable size the whole picture is returned, which avoids dividing by zero. Otherwise
  // x = 64 and width = 32 in a picture 256 wide give 0.25 and 0.125.
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
  auto w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

SpriteSheet::SpriteSheet(std::shared_ptr<Texture> texture, std::vector<std::shared_ptr<const Sprite>> sprites)
    : texture_(std::move(texture)), sprites_(std::move(sprites)) {
  // Each sprite is dereferenced for its name, so the list must hold no null.
  for (int i = 0; i < count(); ++i) byName_.emplace(sprites_[i]->name, i);
}

std::shared_ptr<SpriteSheet> SpriteSheet::load(const std::string& indexFile) {
  nlohmann::json json = JsonField::parseFile(indexFile);
  JsonField root(json, indexFile, "");
  std::string textureFile = root["texture"].asString();
  std::string error;
  std::shared_ptr<Texture> texture = Texture::loadInBackground(content::path(textureFile), &error);
  // The code goes on to use the texture at once, so it relies on fail() not returning; the same
  // holds for the checks below.
  if (!texture) root["texture"].fail(error);
  texture->name = textureFile;
  float pixelsPerUnit = root.getFloat("pixelsPerUnit", 1);
  root.check(pixelsPerUnit > 0, "pixelsPerUnit must be positive");

  std::vector<std::shared_ptr<const Sprite>> sprites;
  std::unordered_map<std::string, int> seen;
  for (const JsonField& item : root["sprites"].items()) {
    auto s = std::make_shared<Sprite>();
    s->name = item["name"].asString();
    if (!seen.emplace(s->name, static_cast<int>(sprites.size())).second) item["name"].fail("repeats the name '" + s->name + "'");
    // x and y name the top-left corner as stored. In a picture 256 high, y = 10 and h = 32 become
    // a bottom edge at 256 - 10 - 32 = 214. The texture's width and height must therefore be known
    // already, even though it loads in the background.
    int x = item["x"].asInt(), y = item["y"].asInt(), w = item["w"].asInt(), h = item["h"].asInt();
    item.check(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= texture->width && y + h <= texture->height,
               "lies outside the " + std::to_string(texture->width) + "×" + std::to_string(texture->height) + " picture");
    // The index counts rows from the top as the picture is stored; the texture's rows go bottom to top.
    s->rect = {static_cast<float>(x), static_cast<float>(texture->height - y - h), static_cast<float>(w),
               static_cast<float>(h)};
    if (item.has("border")) {
      JsonField b = item["border"];
      b.check(b.size() == 4, "expected [left, bottom, right, top]");
      s->border = {b.at(0).asFloat(), b.at(1).asFloat(), b.at(2).asFloat(), b.at(3).asFloat()};
      // Opposite borders may meet but not overlap: 16 + 16 passes in a sprite 32 wide, 20 + 16
      // does not.
      b.check(s->border.x >= 0 && s->border.y >= 0 && s->border.z >= 0 && s->border.w >= 0 &&
                  s->border.x + s->border.z <= w && s->border.y + s->border.w <= h,
              "borders must fit inside the sprite");
    }
    // Shared by all sprites of the sheet, so a sprite still held elsewhere keeps the texture alive
    // without the sheet.
    s->texture = texture;
    s->pixelsPerUnit = pixelsPerUnit;
    sprites.push_back(std::move(s));
  }
  return std::make_shared<SpriteSheet>(texture, std::move(sprites));
}

// Any index out of range gives nullptr, including the -1 that indexOf() returns for an unknown
// name.
std::shared_ptr<const Sprite> SpriteSheet::sprite(int index) const {
  return index >= 0 && index < count() ? sprites_[index] : nullptr;
}

std::shared_ptr<const Sprite> SpriteSheet::sprite(const std::string& name) const { return sprite(indexOf(name)); }

int SpriteSheet::indexOf(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}
