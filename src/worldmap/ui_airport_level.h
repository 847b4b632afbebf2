#pragma once
// The presentation of collected airport points over the world map: the airport at its stage beside a bar that
// fills from the points before to the points after. When the airport levels up (or the headquarters open for the
// first time) the upgrade button and its shine appear and stay, the shine sweeping the bar every four seconds,
// until the player taps to go on (or takes the button to the headquarters); then the presentation pops away and
// the map goes on with what it was presenting.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class MeshGraphic;
class Mesh;
class ScaleAnimation;
class Text;
class UIAlphaAnimation;
class UIFillBar;
class UIFillBarShineAnimation;

class UIAirportLevel : public Component {
 public:
  Ref<UIFillBar> fillBar;
  Ref<SceneObject> upgradeButton;
  Ref<UIAlphaAnimation> upgradeShine;
  Ref<UIFillBarShineAnimation> shine1, shine2;
  Ref<ScaleAnimation> pop;
  Ref<MeshGraphic> airportImage;
  Ref<Text> titleLabel;
  Ref<Component> eventSystem;  // enabled: the interface takes touches
  Ref<SceneObject> tapToContinueButton;
  std::vector<std::shared_ptr<Mesh>> airportImages;  // one per airport level

  void setAirportLevel(int level);
  void setAmounts(int total, int filledBefore, int filled);
  Routine fillRoutine(int total, int filledBefore, int filled);
  Routine initialUnlockRoutine();
  Routine shineRoutine();
  void showTapToContinue();
  // The tap that ends a level-up or unlock presentation.
  void continuePressed() { continued_ = true; }
  bool isWaitingForTap() const { return waiting_; }

 private:
  Routine waitForTapRoutine();
  Routine popAway();
  RoutineHandle routine_;
  bool continued_ = false;
  bool waiting_ = false;
};
