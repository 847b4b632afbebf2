#pragma once
// The wreck of a crashed airplane: it keeps the airplane's look, is flung away tumbling by one push of its
// rigid body, and lets the passengers on board float down on parachutes.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/template.h"

class Material;
class Mesh;
class PassengerColor;
class Rigidbody;
class Renderer;

class AirplaneCrash : public Component {
 public:
  Ref<Rigidbody> rigidbody;
  Ref<Renderer> renderer;                   // a MeshRenderer
  int colorMaterialIndex = 0;
  const PassengerColor* emptyColor = nullptr;
  Template parachutePassenger;              // a PassengerParachute at its root
  Template swimmerPassenger;                // the same for water levels (scenes named "Aqua…")

  // Gives the wreck the airplane's mesh and materials, so it keeps its look and colour.
  void showAirplane(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);
  // After 0.5 s, one parachute passenger every 0.1 s until `count` have been made.
  void startParachutes(const PassengerColor* color, int count);

  void onStart() override;

 private:
  Routine parachutes(const PassengerColor* color, int count);
};
