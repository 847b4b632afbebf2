/*
 * Keeps the edits in a list with a position in it; undo and redo only move that position.
 */
#include "editor/edit_history.h"

void EditHistory::record(std::string label, LevelDocument before, LevelDocument after) {
  steps_.resize(next_);
  steps_.push_back({std::move(label), std::move(before), std::move(after)});
  next_ = steps_.size();
}

const LevelDocument* EditHistory::undo(std::string& label) {
  if (!canUndo()) return nullptr;
  // The returned document lives in the list, so the pointer holds only until the next record.
  const Step& step = steps_[--next_];
  label = step.label;
  return &step.before;
}

const LevelDocument* EditHistory::redo(std::string& label) {
  if (!canRedo()) return nullptr;
  const Step& step = steps_[next_++];
  label = step.label;
  return &step.after;
}
