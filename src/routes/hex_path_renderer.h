#pragma once
// Lays arrow pieces on the tiles of a grid path, 4 units above them: a straight piece, a gentle and a sharp
// turn, a turn-back and an end piece, each turned in 60° steps about the vertical to fit its tile. A piece in its
// unturned pose joins these edges of its tile: straight southWest–northEast, sharp turn north–northEast, gentle
// turn northWest–northEast, turn-back at southWest; the end piece comes in from northEast.
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"
#include "routes/grid_point.h"

class HexPathRenderer : public Component {
 public:
  static constexpr float height = 4;

  Template arrowTurnBack, arrowStraight, arrowTurn1, arrowTurn2, arrowEnd;
  std::vector<Ref<SceneObject>> arrowSegments;

  // The five pieces as flat ribbons made in code, in the given colour.
  void useDefaultArrows(Color color = Color{1, 1, 1, 0.85f});
  void clearPath();
  // Throws std::logic_error "Invalid path: not connected" (after logging where) for a gap in the path.
  void drawPath(std::span<const GridPoint> path);

  void onDestroy() override { clearPath(); }

 private:
  void place(const Template& piece, GridPoint at, int turns);
};
