#pragma once
// The editor's actions as lines of text, one a line: what `skylanes edit SCRIPT` runs without a window, and what the
// editor scene runs for every button and tap, so both edit alike (and the scene can write what it did as a
// script). Words are split at spaces; a value is JSON, the rest of its line. `#` starts a comment.
//
//   new ID | open ID                  start a level of its own, or open one of the content folder
//   level KEY VALUE                   a member of the level file (levelName, timeAvailable, passengerGoal,
//                                     propelHatTimeLeft, dependencies …); null removes it
//   scene KEY VALUE                   a member of the scene file (theme, camera …)
//   paint X Y SYMBOLS                 the tiles from X, Y on along the row, one a symbol (. , * ~ t T R)
//   erase X Y                         no tile there
//   wind X Y DIRECTION|none           the wind on a tile
//   place BLOCK X Y                   a new piece of a kind (airports, airplanes, obstacles, tornadoes …) there
//   add BLOCK VALUE                   an entry of any block, as written
//   set BLOCK INDEX[.END] KEY VALUE   a member of a piece (END: "a" or "b" of a portal pair); null removes it
//   put BLOCK INDEX VALUE             a whole entry in place of the one there
//   move BLOCK INDEX[.END] X Y        stands a piece on a tile
//   turn BLOCK INDEX[.END] DEGREES    its heading
//   delete BLOCK INDEX
//   undo | redo
//   check                             fails while the level has faults
//   save | save replace               writes the level's files (replace: over files that hold something else)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "editor/level_faults.h"

class ContentCatalogue;
class PassengerColors;

class EditSession {
 public:
  // Reads the catalogue and the colours of the content folder in use (throws ContentError when they are faulty).
  EditSession();
  ~EditSession();

  // Runs one line; returns false with `error` set when it cannot be done (the level is left as it was). What it
  // reports (a save, the faults of a check) goes to `output`.
  bool run(const std::string& line, std::string& error, std::string& output);
  // Starts on a level without a line (the editor scene opening one).
  void start(LevelDocument document);

  bool hasLevel() const { return editor_.has_value(); }
  LevelEditor& editor() { return *editor_; }
  const LevelDocument& document() const { return editor_->document(); }
  // The faults of the level as it stands.
  std::vector<LevelFault> faults() const;
  const ContentCatalogue& catalogue() const { return *catalogue_; }
  // Every line run so far that changed or saved the level, as a script that builds it again.
  const std::vector<std::string>& script() const { return script_; }

 private:
  void runWords(const std::string& verb, const std::vector<std::string>& words, const std::string& line,
                std::string& output);

  std::shared_ptr<const ContentCatalogue> catalogue_;
  std::unique_ptr<PassengerColors> colors_;
  std::optional<LevelEditor> editor_;
  std::vector<std::string> script_;
};

// Runs a whole script; returns the exit status, printing what it reports and its first fault
// ("FILE:LINE: reason").
int runEditScript(const std::string& file);
