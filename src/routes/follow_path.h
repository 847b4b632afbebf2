#pragma once
// Flies its object along a grid path: a take-off over the first half edge, a curved turn at every tile between,
// and a landing over the last half edge. `progress` counts grid steps; the path ends at n − 0.5 for n points.
// Heights: 1 on the ground at either end, 5 in cruise.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "routes/grid_point.h"

class FollowPath : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    // The grid path has been flown to its end.
    virtual void didEndPath(FollowPath& follower) = 0;
  };

  float speed = 0.5f;  // grid steps per second
  std::optional<std::vector<GridPoint>> currentPath;  // none when idle
  float progress = 0;  // grid steps travelled

  bool isFollowingPath() const { return currentPath.has_value(); }
  Callback* callback() const { return dynamic_cast<Callback*>(callback_.get()); }
  // The listener must be a component.
  void setCallback(Callback* callback);

  void followPath(std::vector<GridPoint> path);
  // Places the object for progress `s`; false once the path has ended there.
  bool place(float s);

  void update() override;

 private:
  Ref<Component> callback_;
};
