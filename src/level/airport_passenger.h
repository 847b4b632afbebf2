#pragma once
// One waiting passenger cube at an airport.
#include <memory>

#include "art/passenger_marks.h"
#include "engine/component.h"

class PassengerColor;
class MeshRenderer;
class Renderer;

class AirportPassenger : public Component {
 public:
  const PassengerColor* color = nullptr;
  Ref<Renderer> renderer;
  Ref<MeshRenderer> shape;                           // whose mesh takes the mark (none: the mesh stays)
  std::shared_ptr<Mesh> cube;                        // the plain passenger
  std::shared_ptr<const PassengerMarkMeshes> marks;  // its shape per colour in colour-blind mode

  // Stores the colour and shows its material in the renderer's first slot (none for no colour), and its mark in
  // colour-blind mode.
  void setColor(const PassengerColor* color);
};
