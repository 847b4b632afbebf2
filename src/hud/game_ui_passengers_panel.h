#pragma once
// The passenger counter of a level: passengers delivered and the goal, with a spinning icon for each delivery.
#include "engine/component.h"
#include "engine/object.h"

class FastSpin;
class Text;

class GameUIPassengersPanel : public Component {
 public:
  Ref<Text> passengersCountLabel, passengersGoalLabel;
  Ref<FastSpin> iconSpin;

  void setPassengerGoal(int goal);
  void setPassengersTransported(int count, bool animate);
};
