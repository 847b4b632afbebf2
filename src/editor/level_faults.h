#pragma once
// What is wrong with a level being edited, found by the checks `content check` makes of a level and its scene: the
// level file as the catalogue reads it (its dependencies naming levels there), the scene file as the level builder
// reads it. Each check stops at its first fault, so there is one a file at most; a fault whose field lies inside a
// block names that piece, so the editor shows it there. A level with faults is not saved.
#include <string>
#include <vector>

#include "editor/level_document.h"

class ContentCatalogue;
class PassengerColors;

struct LevelFault {
  std::string file;     // relative to the content folder
  std::string field;    // "airports[1].color", "" for the file as a whole
  std::string problem;
  std::string block;    // the piece it concerns, when the field lies in a block ("airports")
  int index = -1;       // its entry there

  // "scenes/x.json: airports[1].color: names no passenger colour", as content check prints it.
  std::string message() const;
};

// The level's faults; none for a sound level. `catalogue` holds the levels a dependency may name.
std::vector<LevelFault> findLevelFaults(const LevelDocument& document, const ContentCatalogue& catalogue,
                                        const PassengerColors& colors);
// Whether a level or scene name makes a file name of its own: letters, digits, '-' and '_'.
bool isFileNameSafe(const std::string& name);
