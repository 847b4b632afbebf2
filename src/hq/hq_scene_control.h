#pragma once
// What the headquarters do when they open: show the airport at its level; on the first visit (no airport name
// yet) ask for the name, then point at the back button; otherwise, after an airport level-up, present it: the
// airport grows a stage at a time with a puff, then every model the new levels made available appears. A jump of
// several levels presents each level's stage and models. Both are one-time events kept in the save game.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class CameraPanning;
class HQAirplane;
class HQAirplaneAppearAnimation;
class HQAirplaneStates;
class HQAirportLevel;
class HQChangeNameAnimation;
class UIAlphaAnimation;

class HQSceneControl : public Component {
 public:
  Ref<HQAirplaneAppearAnimation> airplaneAppearAnimation;
  Ref<HQAirportLevel> airportDisplay;
  Ref<UIAlphaAnimation> airportLevelBarFade;
  Ref<HQChangeNameAnimation> changeNameAnimation;
  Ref<CameraPanning> cameraPan;
  Ref<HQAirplaneStates> airplaneStates;
  Ref<SceneObject> helpfulPointingBackFinger;

  Routine showHelpfulPointingBackFinger(float delay);
  bool isPresenting() const { return presenting_; }

  void onStart() override;

 private:
  Routine namingRoutine();
  Routine showAirportUpgradeRoutine(int shownLevel, int level);
  bool presenting_ = false;
};
