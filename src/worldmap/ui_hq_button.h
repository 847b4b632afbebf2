#pragma once
// The world map's button into the headquarters: it shows the player's airport at its stage, levels below 2 as the
// first, levels past the last stage as the last.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class Mesh;
class MeshGraphic;

class UIHQButton : public Component {
 public:
  Ref<MeshGraphic> image;
  std::vector<std::shared_ptr<Mesh>> levelImages;  // one per airport stage, in level order

  void setAirportLevel(int level);
  // The stage shown.
  const Mesh* shownImage() const;
};
