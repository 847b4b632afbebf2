#pragma once
// Typing the level's name in the editor, on the game's own on-screen keyboard (laid out for the device's
// language): the name shows as it is typed over the keyboard; Done sets it as one edit, an empty name keeps the
// old one; Cancel leaves it as it was. Shown while the editor's state says it is naming.
class EditorState;
class RectTransform;

void buildNameKeyboard(RectTransform& canvas, EditorState& state);
