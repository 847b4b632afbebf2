#pragma once
// A water tile's edge pieces: `foamParent` and `sideParent` each hold six children, one per side in clockwise
// order from north (DirectionMethods::clockwiseIndex), carrying mesh renderers. A dynamic tile opens its edges
// towards land that appears at run time. Missing parents, missing children and invalid sides are ignored.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "routes/direction.h"

class Material;
class MeshRenderer;
class SceneObject;

class WaterTile : public Component {
 public:
  Ref<SceneObject> stencil;     // marks the tile's area in the stencil buffer, for water drawn around it
  Ref<MeshRenderer> surface;    // the water's own surface, when the tile draws one
  bool dynamicTile = false;
  Ref<SceneObject> foamParent;
  Ref<SceneObject> sideParent;

  // Shows or hides the foam and side piece of one side. They stay "Untagged" while shown or on a dynamic tile;
  // otherwise they are tagged "EditorOnly".
  void enableSide(Direction side, bool enable);
  void setFoamMaterial(std::shared_ptr<Material> newMaterial, Direction forSide);
  void setSideMaterial(std::shared_ptr<Material> newMaterial, Direction forSide);

 private:
  // The piece of that side under `parent`, or nullptr.
  static SceneObject* sidePiece(const Ref<SceneObject>& parent, Direction side);
};
