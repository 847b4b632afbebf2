// The kinds of things a level places, in the order they are read and built: airports before the airplanes docked
// at them, the player's airplanes before freight (whose names they share), the scenery's obstacles first as the
// map's own, the hazards after everything they act on, the drop points and portals (which carry what drifts,
// lava blobs too) after them, the Christmas ending and the tutorials' scripts after what they act on.
#include "level/hazards/air_gate.h"
#include "level/hazards/storm_cloud.h"
#include "level/hazards/tesla_coil.h"
#include "level/hazards/tornado.h"
#include "level/hazards/volcano.h"
#include "level/hazards/wind_events.h"
#include "level/kinds/airplane_kind.h"
#include "level/kinds/airport_kind.h"
#include "level/kinds/obstacle_kind.h"
#include "level/kinds/snap_point_kind.h"
#include "level/level_kind.h"
#include "level/pieces/ad_explosions_kind.h"
#include "level/pieces/balloon_kind.h"
#include "level/pieces/drop_point_kind.h"
#include "level/pieces/portal_kind.h"
#include "level/scripted/christmas_kind.h"
#include "level/scripted/remote_villages_kind.h"
#include "level/scripted/intro_kind.h"

const std::vector<LevelKind>& levelKinds() {
  static const std::vector<LevelKind> kinds = {
      obstacleKind(),  airportKind(),   airplaneKind(),   freightAirplaneKind(), snapPointKind(),
      tornadoKind(),   teslaCoilKind(), volcanoKind(),    windEventsKind(),      airGateKind(),
      stormCloudKind(), dropPointKind(), portalKind(),     balloonKind(),         adExplosionsKind(),
      christmasKind(), introKind(),     freightTutorialKind(),
  };
  return kinds;
}
