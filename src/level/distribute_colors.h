#pragma once
// Deals passenger colours out to a level's drop points when the level starts: the drop points are shuffled, then
// each entry gives its colour to the next `count` of them. The counts must not add up to more than there are.
#include <vector>

#include "engine/component.h"

class PassengerColor;

class DistributeColors : public Component {
 public:
  // What a drop point offers to be dealt a colour (the drop-point trigger implements it).
  class DropPoint {
   public:
    virtual ~DropPoint() = default;
    virtual void setAcceptsPassengerOfColor(const PassengerColor* color) = 0;
    // Shows the accepted colour.
    virtual void updateMeshColor() = 0;
  };

  struct ColorAndCount {
    const PassengerColor* color = nullptr;
    int count = 0;
  };

  std::vector<ColorAndCount> colorsAndCounts;
  std::vector<Ref<Component>> dropPoints;  // components implementing DropPoint

  void onStart() override;
};
