#pragma once
// The interface's run-wide typefaces and pictures, loaded from content on first use: the fonts named in
// ui/fonts.json ({"default": ["fonts/main.ttf", "fonts/fallback.ttf"], …}: faces in fallback order) and sprite
// sheets by index file, the icon sheet being ui/icons.json. Missing or broken files throw ContentError.
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"

class Font;
class SpriteSheet;

class UiAssets : public SharedAsset {
 public:
  std::shared_ptr<Font> font(const std::string& name = "default");
  std::shared_ptr<SpriteSheet> spriteSheet(const std::string& indexFile);
  std::shared_ptr<SpriteSheet> icons() { return spriteSheet("ui/icons.json"); }

 private:
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::map<std::string, std::shared_ptr<SpriteSheet>> sheets_;
};
