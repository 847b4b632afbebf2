#pragma once
// The drop target shown while a route is drawn: a stroke released over it is cancelled. Highlighted (the stroke's
// end is over it) it grows threefold and shows its title. It starts plain each time it is shown.
#include "engine/component.h"
#include "engine/object.h"

class UICancelRouteButton : public Component {
 public:
  Ref<SceneObject> title;

  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }

  void onEnable() override { setHighlighted(false); }

 private:
  bool highlighted_ = false;
};
