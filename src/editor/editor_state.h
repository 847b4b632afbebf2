#pragma once
// What the editor scene keeps while the run lasts, across its reloads and the playtests: the edit session (the
// level and its undo), the tool in hand, the piece selected, the last action's outcome, the solver check, and the
// level as last seen sound (what the view shows and the playtest plays). Every action of the scene is a line of
// the edit script (editor/edit_session.h), run here.
#include <memory>
#include <optional>
#include <string>

#include "editor/document_level.h"
#include "editor/edit_session.h"
#include "editor/solver_check.h"
#include "engine/engine.h"

class EditorState : public SharedAsset {
 public:
  explicit EditorState(Engine& engine);

  enum class Tool { paint, place, select, wind };

  std::unique_ptr<EditSession> session;
  Tool tool = Tool::paint;
  char brush = '.';             // the map symbol painted
  size_t placeIndex = 0;        // the block placed, in placeableBlocks()
  size_t windIndex = 3;         // the wind set on a tile, clockwise from north (south first)
  std::optional<PieceRef> selected;
  std::string message;          // the last action's outcome, or its fault
  bool replaceAsked = false;    // a save that would replace a file waits for a second press
  std::unique_ptr<SolverCheck> solver;
  std::optional<DocumentLevel> shown;
  // Where the view was left (the camera rig's position, in the orientation it was in) and its zoom (the field of
  // view in degrees; 0: the level's own), kept over the scene's rebuilds.
  std::optional<Vec3> viewPosition;
  bool viewInPortrait = false;
  float fieldOfView = 0;
  std::string lastPlaytestReplay;  // the file the last playtest was recorded to
  std::string dataFolder;          // the run's
  bool naming = false;             // the level's name is being typed
  std::string pendingName;         // as typed so far
  bool watchProof = false;         // the next playtest plays the solver's win
  bool proofReplaceAsked = false;  // saving the proof over another waits for a second press

  // Opens the level to edit on first use: `levelId` from the content folder when it is there, else a new level of
  // that id ("new-level" without one).
  void begin(const std::string& levelId);
  // Runs an action line; true when it was done. The message says what happened either way. The session's lines so
  // far are written to the data folder as a script (`skylanes edit` builds the same level from it).
  static constexpr const char* scriptFile = "editor-session.edit";

  bool act(const std::string& line);
  std::string scriptPath() const;
  // Writes the solver's win as the level's proof (content/solutions/ID.replay); a file holding another proof is
  // replaced only on the second call in a row.
  void saveProof();
  // Brings `shown` up to the document when the document is sound.
  void refreshShown();
};

namespace editor_scenes {
inline constexpr const char* editor = "Editor";
inline constexpr const char* playtest = "Editor playtest";
}  // namespace editor_scenes

// Registers the editor and its playtest with the engine.
void registerEditorScenes(Engine& engine);
