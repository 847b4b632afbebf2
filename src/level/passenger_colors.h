#pragma once
// The passenger colours of content/passenger_colors.json, loaded once a run (engine.shared<PassengerColors>()):
//   {"colors": [{"id": "red", "color": "#d94040", "colorblindColor": "red-cb", "isUserControllable": true}, ...]}
// "colorblindColor" names another entry; "isUserControllable" defaults to true; "mark" (ball, pyramid, diamond,
// disc, pillar, bar) is the shape its passengers take in colour-blind mode, a cue besides the colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "level/passenger_color.h"

class PassengerColors : public SharedAsset {
 public:
  // Loads the content file (throws ContentError naming file and field). Colour-blind mode follows the engine's save
  // game.
  explicit PassengerColors(Engine& engine);
  // Loads `relativeFile` of the content folder; `colorblindModeEnabled` answers the setting (may be empty).
  PassengerColors(const std::string& relativeFile, std::function<bool()> colorblindModeEnabled);

  static constexpr const char* file = "passenger_colors.json";

  // The colour with that id, or nullptr.
  const PassengerColor* find(const std::string& id) const;
  const std::vector<std::unique_ptr<PassengerColor>>& all() const { return colors_; }

 private:
  std::vector<std::unique_ptr<PassengerColor>> colors_;
};
