/*
 * Builds the strip at the bottom of the canvas where a level's name is typed, and handles its
 * keys. A key reports to the KeyboardLayout, which calls the NameEntry, which edits pendingName in
 * the shared EditorState and redraws the text. Done and Cancel both clear `naming` and load the
 * editor scene again, but only Done runs an edit.
 */
#include "editor/name_keyboard.h"

#include "editor/editor_state.h"
#include "editor/panel_rows.h"
#include "hq/keyboard_layout.h"

namespace {
using namespace editor_panel;

// Keeps the name being typed in the editor's state, so a reload of the scene keeps it too.
class NameEntry : public Component, public KeyboardLayout::Callback {
 public:
  Ref<Text> shown;

  void onKeyboardCharacter(KeyboardLayout&, const std::string& character) override {
    // The limit counts bytes and is tested before appending, so a character goes in whole or not
    // at all: at 59 bytes a two-byte one still fits and makes 61.
    if (state().pendingName.size() < 60) state().pendingName += character;
    show();
  }
  void onKeyboardBackspace(KeyboardLayout&) override {
    std::string& name = state().pendingName;
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();  // a whole UTF-8 character
    // Drops the character's first byte, the loop having taken the rest: "é" is C3 A9, the loop
    // removes A9 and this removes C3.
    if (!name.empty()) name.pop_back();
    show();
  }
  void onKeyboardDone(KeyboardLayout&) override {
    EditorState& s = state();
    // Cleared before the scene loads, because the state outlives the scene and would open the
    // keyboard again.
    s.naming = false;
    // dump() quotes the name and escapes quotes and backslashes, so it stays one value in the
    // action line.
    if (!s.pendingName.empty()) s.act("level levelName " + Json(s.pendingName).dump());
    engine().loadScene(editor_scenes::editor);
  }
  void onKeyboardRandomPressed(KeyboardLayout&) override {
    state().naming = false;  // the key beside the space bar cancels here
    engine().loadScene(editor_scenes::editor);
  }
  void onStart() override { show(); }

 private:
  EditorState& state() { return engine().shared<EditorState>(); }
  void show() {
    if (Text* t = shown.get()) t->setText("Name: " + state().pendingName + "_");
  }
};

// Size and kind are captured by value, so the builder does not depend on this call's locals.
Template key(float fontSize, bool backspace) {
  return Template(backspace ? "Backspace" : "Key", [fontSize, backspace](SceneObject& root) {
    RectTransform& rect = root.addComponent<RectTransform>();
    Image& face = panel(rect, "Face", backspace ? Color::hex(0xc9d3de) : Color::white());
    stretch(face.rectTransform()).stretch(2, 2, 2, 2);
    Button& button = root.addComponent<Button>();
    button.setTargetGraphic(&face);
    Text& text = label(rect, "Label", fontSize, TextAlignment::center, ink);
    text.setWordWrap(false);
    text.setRichText(false);
    stretch(text.rectTransform());
    if (backspace) text.setText("\u2190");
    auto& k = root.addComponent<KeyboardButton>();
    k.button = button;
    k.label = text;
  });
}

KeyboardButton& wideKey(RectTransform& parent, const std::string& title, Color color) {
  Button& button = textButton(parent, title, color, ink, 16);
  Text* text = button.object().getComponentInChildren<Text>();
  text->setText(title);
  auto& k = button.object().addComponent<KeyboardButton>();
  k.button = button;
  k.label = *text;
  return k;
}
}  // namespace

void buildNameKeyboard(RectTransform& canvas, EditorState& state) {
  RectTransform& rect = child(canvas, "Name keyboard");
  rect.setAnchors({0, 0}, {1, 0});
  rect.setPivot({0.5f, 0});
  rect.setSizeDelta({0, KeyboardLayout::phoneHeight});
  rect.setAnchoredPosition({0, 6});
  Image& back = panel(rect, "Back", Color{0.07f, 0.09f, 0.15f, 0.95f});
  stretch(back.rectTransform()).stretch(4, -6, 4, -44);
  auto& entry = rect.object().addComponent<NameEntry>();
  Text& name = label(rect, "Name", 20);
  name.setWordWrap(false);
  place(name.rectTransform(), {0.5f, 1}, {0.5f, 0}, {0, 6}, {560, 32});
  entry.shown = name;
  auto& layout = rect.object().addComponent<KeyboardLayout>();
  layout.buttonPrefab = key(26, false);
  layout.buttonPortraitPrefab = key(20, false);
  layout.backspaceButton = key(26, true);
  layout.backspacePortraitButton = key(20, true);
  layout.doneButton = wideKey(rect, "Done", chosen);
  layout.randomButton = wideKey(rect, "Cancel", idle);
  layout.randomButtonPortrait = wideKey(rect, "Cancel", idle);  // the layout shows one of the two for the screen
  // These three keys are made here, so they are pointed at the layout here; the layout in turn is
  // pointed at the entry below.
  for (KeyboardButton* k : {layout.doneButton.get(), layout.randomButton.get(), layout.randomButtonPortrait.get()})
    k->callback = Ref<Component>(layout);
  layout.callback = Ref<Component>(entry);
  (void)state;
}
