#pragma once
// A picture cut from a texture: a rectangle of it in pixels (origin bottom-left, as the texture's rows) with
// optional 9-slice borders (pixels at each edge that keep their size when the picture is stretched).
// A sprite sheet is one texture with its sprites, by index (the order of its index file) and by name.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                    // pixels in the texture
  Vec4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels
  float pixelsPerUnit = 1;      // texture pixels per canvas unit at native size

  Vec2 size() const { return Vec2{rect.width, rect.height} / pixelsPerUnit; }
  // The rectangle in texture coordinates (0..1).
  Rect uvRect() const;
  bool hasBorder() const { return border != Vec4{0, 0, 0, 0}; }
};

class SpriteSheet {
 public:
  // Loads an index file (content-relative JSON):
  //   {"texture": "ui/icons.png", "pixelsPerUnit": 1,
  //    "sprites": [{"name": "coin", "x": 0, "y": 0, "w": 96, "h": 96, "border": [l, b, r, t]}, …]}
  // x, y name the sprite's top-left corner in the picture as it is stored (rows top to bottom). Throws ContentError.
  static std::shared_ptr<SpriteSheet> load(const std::string& indexFile);
  // A sheet built in code (tests, generated pictures).
  SpriteSheet(std::shared_ptr<Texture> texture, std::vector<std::shared_ptr<const Sprite>> sprites);

  int count() const { return static_cast<int>(sprites_.size()); }
  // nullptr when there is no such sprite.
  std::shared_ptr<const Sprite> sprite(int index) const;
  std::shared_ptr<const Sprite> sprite(const std::string& name) const;
  int indexOf(const std::string& name) const;  // -1 when absent
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::vector<std::shared_ptr<const Sprite>> sprites_;
  std::unordered_map<std::string, int> byName_;
};
