#pragma once
// The editor's side panel (at the right in landscape, at the bottom in portrait): the level's own values, the tools
// (the tile brushes, the piece to place, selecting), the selected piece's members with its moves, the faults, the
// last action's outcome and the solver's progress, and the buttons undo, redo, play, solve and save. Every button
// runs an action line on the editor's state and reloads the scene to show the result.
class EditorState;
class RectTransform;
class Text;

#include "engine/math.h"

// The panel's size in canvas units (a 16:9 screen's canvas is 1012.5 by 562.5 units in landscape).
Vec2 editorPanelSize(bool portrait);
// The part of the screen the panel leaves to the map, as a camera viewport.
Rect editorMapViewport(bool portrait);
// Builds the panel in `canvas`; returns the status line the scene keeps up to date (the solver's progress).
Text& buildEditorPanel(RectTransform& canvas, EditorState& state, bool portrait);
