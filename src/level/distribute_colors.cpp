/*
 * Walks the shuffled drop points once, handing out colours entry by entry.
 */
#include "level/distribute_colors.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "routes/array_methods.h"

void DistributeColors::onStart() {
  ArrayMethods::shuffle(dropPoints, engine().random());
  // Runs on across entries: counts 2 and 1 take points 0, 1 and then 2.
  size_t next = 0;
  for (const ColorAndCount& entry : colorsAndCounts) {
    for (int k = 0; k < entry.count; ++k, ++next) {
      if (next >= dropPoints.size()) {
        Log::error("DistributeColors deals more colours than it has drop points", &object());
        return;
      }
      // A component that is no DropPoint still uses up its turn.
      if (auto* point = dynamic_cast<DropPoint*>(dropPoints[next].get())) {
        point->setAcceptsPassengerOfColor(entry.color);
        point->updateMeshColor();
      }
    }
  }
}
