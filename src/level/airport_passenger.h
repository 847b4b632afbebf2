#pragma once
// One waiting passenger cube at an airport.
#include "engine/component.h"

class PassengerColor;
class Renderer;

class AirportPassenger : public Component {
 public:
  const PassengerColor* color = nullptr;
  Ref<Renderer> renderer;

  // Stores the colour and shows its material in the renderer's first slot (none for no colour).
  void setColor(const PassengerColor* color);
};
