#pragma once
// The screen cover between scenes: before a scene change the leaving scene activates it and waits on
// wipeOutRoutine (0.2 s on the wipe animation's clock), then loads the next scene, which starts covered and
// wipes in. The title (a level's name, a region's) shows on the cover only, fading in as the cover closes, so
// it never floats over an uncovered screen.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

class Text;
class UIWipeTransitionAnimation;
class UIWipeTransitionGraphic;

class UIWipeTransition : public Component {
 public:
  static constexpr float wipeSeconds = 0.2f;

  Ref<Text> titleLabel;
  Ref<UIWipeTransitionGraphic> graphic;
  Ref<UIWipeTransitionAnimation> wipeAnimation;

  // Covers the screen; ends when it is covered. Callers activate this object first.
  Routine wipeOutRoutine(std::optional<std::string> showTitle, Color color);
  // Uncovers the screen, then deactivates this object.
  Routine wipeInRoutine(std::optional<std::string> showTitle, Color color);
  void wipeOut(std::optional<std::string> showTitle, Color color);
  void wipeIn(std::optional<std::string> showTitle, Color color);
  // Fully covered at once, with this title.
  void setCovering(std::optional<std::string> title);

  // The animation reports each cover position here (the title's opacity follows it).
  void showProgress(float progress);

 private:
  void prepare(const std::optional<std::string>& title, Color color);
};
