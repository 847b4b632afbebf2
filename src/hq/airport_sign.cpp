/*
 * Runs the naming of the airport, from the saved name at start to the stored name after editing.
 * The text mesh holds the only copy of the name being edited: the keyboard callbacks read it
 * through text() and write it back through setText(), which rebuilds the letters. startEditing and
 * endEditing mirror each other, so what one switches off or hides the other must restore.
 * isUnnamed carries over from one to the next and decides whether editing begins with an empty
 * sign.
 */
#include "hq/airport_sign.h"

#include "anim/text_mesh.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/unicode.h"
#include "hq/default_airport_name.h"
#include "hq/random_airport_names.h"
#include "hud/game_ui_coins_panel.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "routes/array_methods.h"

namespace {
constexpr int danishLanguage = 8;
}  // namespace

LocalizationsHandler& AirportSign::localizations() { return engine().shared<LocalizationsHandler>(); }
SaveGameHandler& AirportSign::saveGames() { return engine().shared<SaveGameHandler>(); }

std::string AirportSign::defaultAirportName() { return ::defaultAirportName(localizations()); }

// Hands out the member list itself, not a copy: onStart shuffles it in place and
// onKeyboardRandomPressed then walks it in that order. Languages other than Danish share the
// English names.
std::vector<std::string>& AirportSign::randomNamesForLanguage() {
  return localizations().currentLocalization().language == danishLanguage ? randomNamesDA : randomNamesEN;
}

const std::string& AirportSign::text() const {
  // Static because a reference is returned: a local empty string would be gone by the time the
  // caller read it.
  static const std::string none;
  TextMesh* mesh = textMesh.get();
  return mesh ? mesh->text : none;
}

void AirportSign::setText(std::string text) {
  TextMesh* mesh = textMesh.get();
  if (!mesh) return;
  mesh->text = std::move(text);
  mesh->generateMesh();
}

void AirportSign::onStart() {
  ArrayMethods::shuffle(randomNamesForLanguage(), engine().random());
  std::string saved = saveGames().getSaveGame().airportName;
  setText(saved);
  if (saved.empty()) {
    isUnnamed = true;
    setText(defaultAirportName());
  }
}

void AirportSign::onTap() {
  // A tap during editing is ignored, as starting again would clear a name half typed on an unnamed
  // sign.
  if (!editing_) startEditing();
}

void AirportSign::startEditing() {
  editing_ = true;
  if (KeyboardLayout* k = keyboard.get()) {
    // Key presses reach the sign through this reference until endEditing resets it.
    k->callback = Ref<Component>(this);
    k->object().setActive(true);
  }
  if (CameraPanning* panning = cameraPanning.get()) panning->userInteractionEnabled = false;
  if (CameraPosition* rig = camera.get()) rig->panTo(transform().position() + editingViewOffset, std::nullopt, true, true);
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->setVisible(false, true);
  if (SceneObject* bar = airportLevelBar.get()) bar->setActive(false);
  if (SceneObject* ui = HQUI.get()) ui->setActive(false);
  if (isUnnamed) setText("");
  callbacks.forEach([this](Callback& c) { c.didStartEditing(*this); });
}

void AirportSign::endEditing() {
  Log::info("endEditing");
  editing_ = false;
  if (KeyboardLayout* k = keyboard.get()) {
    k->callback.reset();
    k->object().setActive(false);
  }
  if (CameraPanning* panning = cameraPanning.get()) panning->userInteractionEnabled = true;
  // Must come before the save below, which stores whatever the sign shows: an empty entry is
  // replaced by the default name first.
  if (text().empty()) {
    isUnnamed = true;
    setText(defaultAirportName());
  } else {
    isUnnamed = false;
  }
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->setVisible(true, true);
  if (SceneObject* bar = airportLevelBar.get()) bar->setActive(true);
  if (SceneObject* ui = HQUI.get()) ui->setActive(true);
  SaveGame& saveGame = saveGames().getSaveGame();
  saveGame.setAirportName(text());
  saveGame.saveIfNeeded();
  Log::info("callbacks[i].didEndEditing(this); " + std::to_string(callbacks.size()));
  callbacks.forEach([this](Callback& c) { c.didEndEditing(*this); });
}

// The length is tested before the character is added, so a press one short of the limit still goes
// in and a press at the limit is dropped.
void AirportSign::onKeyboardCharacter(KeyboardLayout&, const std::string& character) {
  // The limit counts characters: "ø" is two bytes but one letter on the sign.
  if (decodeUtf8(text()).size() < static_cast<size_t>(maxAirportNameLength)) setText(text() + character);
}

void AirportSign::onKeyboardBackspace(KeyboardLayout&) {
  // Works on decoded characters so that one press removes a whole letter. Dropping the last byte
  // of "ø" would leave half a character behind.
  std::u32string characters = decodeUtf8(text());
  if (characters.empty()) return;
  characters.pop_back();
  setText(encodeUtf8(characters));
}

void AirportSign::onKeyboardDone(KeyboardLayout&) { endEditing(); }

void AirportSign::onKeyboardRandomPressed(KeyboardLayout&) {
  std::vector<std::string>& names = randomNamesForLanguage();
  // Also keeps the remainders below from dividing by zero.
  if (names.empty()) return;
  // The index may come from the other language's list or from outside, so it is wrapped before
  // use: 7 with 5 names becomes 2. After the last name the first follows again.
  randomNameIndex %= static_cast<int>(names.size());
  setText(names[static_cast<size_t>(randomNameIndex)]);
  randomNameIndex = (randomNameIndex + 1) % static_cast<int>(names.size());
}
