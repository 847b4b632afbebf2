#pragma once
// The sign with the airport's name in solid letters. Until the player names the airport it shows the default
// name; a tap starts editing on the on-screen keyboard (the name is cleared first while it is the default one),
// and Done ends it: the name shown, or the default name for an empty one, is stored in the save game. A name has
// at most maxAirportNameLength characters. The random key proposes the language's names in a shuffled order.
#include <string>
#include <vector>

#include "camera/camera_tapping.h"
#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/math.h"
#include "engine/object.h"
#include "hq/keyboard_layout.h"

class CameraPanning;
class CameraPosition;
class GameUICoinsPanel;
class LocalizationsHandler;
class SaveGameHandler;
class TextMesh;

class AirportSign : public Component, public Tappable, public KeyboardLayout::Callback {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void didStartEditing(AirportSign& sign) = 0;
    virtual void didEndEditing(AirportSign& sign) = 0;
  };

  Ref<CameraPosition> camera;
  Ref<CameraPanning> cameraPanning;  // switched off while editing
  Ref<KeyboardLayout> keyboard;
  Ref<TextMesh> textMesh;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<SceneObject> airportLevelBar, HQUI;  // hidden while editing
  std::vector<std::string> randomNamesEN, randomNamesDA;
  int randomNameIndex = 0;
  Listeners<Callback> callbacks;
  bool isUnnamed = false;
  // Where the camera looks while editing, from the sign: short of it, so the sign shows above the keyboard.
  Vec3 editingViewOffset{0, 0, -7};

  // The translation of "airport default name", in English for languages the sign has no letters for.
  std::string defaultAirportName();
  std::vector<std::string>& randomNamesForLanguage();
  const std::string& text() const;
  bool isEditing() const { return editing_; }

  void onTap() override;
  void startEditing();
  void endEditing();

  void onKeyboardCharacter(KeyboardLayout& keyboard, const std::string& character) override;
  void onKeyboardBackspace(KeyboardLayout& keyboard) override;
  void onKeyboardDone(KeyboardLayout& keyboard) override;
  void onKeyboardRandomPressed(KeyboardLayout& keyboard) override;

  void onStart() override;

 private:
  LocalizationsHandler& localizations();
  SaveGameHandler& saveGames();
  void setText(std::string text);
  bool editing_ = false;
};
