#pragma once
// The level being edited as the game plays it, before it is saved: the content catalogue with the document's level
// in it (in place of the saved one of that id), and its scene built from the document's text under the scene's
// name. The playtest and the solver check play this.
#include <memory>
#include <string>

#include "editor/level_document.h"
#include "level/level_builder.h"
#include "solver/level_run.h"

class ContentCatalogue;
class LevelInfo;
class Scene;

struct DocumentLevel {
  std::shared_ptr<ContentCatalogue> catalogue;
  const LevelInfo* level = nullptr;  // owned by the catalogue
  std::string sceneName, sceneFile, sceneText;

  // Throws ContentError when the document has a fault.
  static DocumentLevel of(const LevelDocument& document);

  // Builds the level in `scene` with the game's interface, as a player plays it; or, for the editor's view,
  // without it and with the camera free to pan.
  enum class Use { play, view };
  BuiltLevel build(Scene& scene, Use use) const;
  // The level for the solver: the game's scenes and this level's, on the catalogue above.
  LevelSource source() const;
};
