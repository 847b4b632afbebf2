#pragma once
// The editor's undo and redo: every edit keeps the level as it was before and after it, so undoing restores the
// exact documents, members and their order included. A new edit drops what could be redone.
#include <string>
#include <vector>

#include "editor/level_document.h"

class EditHistory {
 public:
  void record(std::string label, LevelDocument before, LevelDocument after);
  bool canUndo() const { return next_ > 0; }
  bool canRedo() const { return next_ < steps_.size(); }
  // The level before the last edit (after the one undone), and the edit's label; nothing when there is none.
  const LevelDocument* undo(std::string& label);
  const LevelDocument* redo(std::string& label);

 private:
  struct Step {
    std::string label;
    LevelDocument before, after;
  };
  std::vector<Step> steps_;
  size_t next_ = 0;  // steps_[next_ - 1] is the last edit done
};
