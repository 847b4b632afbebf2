#pragma once
// Drives a float shader property of its object's material with a steadily growing value (`speed` per second of
// scaled time), on a copy of the material made on first use so objects sharing it keep theirs.
#include "engine/component.h"
#include "engine/render/material_property.h"

class MaterialAnimation : public Component {
 public:
  MaterialProperty propertyName = MaterialProperty::id("_Progress");
  float speed = 1;     // units per second
  float progress = 0;  // the value last set

  void update() override;
};
