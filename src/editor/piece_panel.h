#pragma once
// The editor panel's rows for the selected piece: its members (in red when it has a fault), its turns and its
// deletion, the next value of members with a few, the airport's spawn colours, the airplane's start (docked or in
// the air) and steps for its first numbers. Nothing when no piece is selected (or the selected one is gone).
#include <vector>

#include "editor/level_faults.h"
#include "editor/panel_rows.h"

class EditorState;

void addPieceRows(editor_panel::Rows& rows, RectTransform& rect, EditorState& state,
                  const std::vector<LevelFault>& faults, const editor_panel::Act& act, float width, float caption);
