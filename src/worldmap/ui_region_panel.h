#pragma once
// The panel over the world map naming the region shown: its name, its difficulty on a pill in the difficulty's
// colours, and the row of stars and propeller hats won there. Faded in and out as a whole.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "progress/world_info.h"

class Image;
class Text;
class UIAlphaAnimation;
class UIRegionStars;
class UIRegionTitleAnimation;

class UIRegionPanel : public Component {
 public:
  using Difficulty = WorldInfo::Difficulty;

  Ref<Text> regionLabel;            // the difficulty
  Ref<Image> regionLabelBackground; // the pill behind it, in the difficulty's outline colour
  Ref<Text> titleLabel;             // the region's name
  Ref<UIAlphaAnimation> fadeAnimation;
  Ref<UIRegionTitleAnimation> titleAnimation;
  Ref<UIRegionStars> stars;
  Color noneColor = Color::hex(0xdfe6ee), noneOutline = Color::hex(0x5d6b7e);
  Color easyColor = Color::hex(0xffffff), easyOutline = Color::hex(0x3aa35b);
  Color advancedColor = Color::hex(0xffffff), advancedOutline = Color::hex(0x2f7fd0);
  Color difficultColor = Color::hex(0xffffff), difficultOutline = Color::hex(0xe0712a);
  Color hardcoreColor = Color::hex(0xffffff), hardcoreOutline = Color::hex(0xc8324a);
  float minimumPillWidth = 170, pillPadding = 12;  // interface units

  // The name, the row, and the difficulty's label and colours ("level select region" and the none colours
  // without a difficulty).
  void setRegion(const std::string& regionName, int totalStars, int filledStars, int totalPropeller,
                 int filledPropeller, std::optional<Difficulty> difficulty);
  // The colours of a difficulty; anything outside the enumeration is the error "Unknown difficulty {0}".
  Color colorForDifficulty(Difficulty difficulty) const;
  Color outlineColorForDifficulty(Difficulty difficulty) const;
  void setVisible(bool visible, bool animated);

 private:
  Routine keepLabelColor(Color color);
  void fitPillToLabel(Text& label);
};
