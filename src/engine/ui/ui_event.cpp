/*
 * Keeps callbacks under ids that count up from 1 and are not reused, even after
 * removeAllListeners(), so a stale id removes nothing; empty callbacks are skipped.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>

int UIEvent::addListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void UIEvent::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UIEvent::removeAllListeners() { listeners_.clear(); }

void UIEvent::invoke() {
  auto snapshot = listeners_;  // listeners may change the list while we walk it
  for (auto& [id, listener] : snapshot)
    if (listener) listener();
}
