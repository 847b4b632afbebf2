// The kinds of things a level places, in the order they are read and built: airports before the airplanes docked
// at them, the player's airplanes before freight (whose names they share), the scenery's obstacles first as the
// map's own.
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/kinds/obstacle_kind.h"
#include "level/kinds/snap_point_kind.h"
#include "level/level_kind.h"
#include "level/pieces/drop_point_kind.h"
#include "level/pieces/portal_kind.h"

const std::vector<LevelKind>& levelKinds() {
  static const std::vector<LevelKind> kinds = {
      obstacleKind(), airportKind(), airplaneKind(), freightAirplaneKind(), snapPointKind(), dropPointKind(),
      portalKind(),
  };
  return kinds;
}
