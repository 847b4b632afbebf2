#pragma once
// The settings list of the shop: each cell shows a setting and changes it when tapped, and every change is saved
// and takes effect at once (sounds and music go quiet or come back mid-tune, the orientation is applied, the
// frame-rate choice opens its chooser, the language cell opens the languages). The credits cell wipes to the
// credits, the tutorial cell to the intro; resetting all data asks first, behind a five-second countdown, then deletes the save file, puts the
// whole run back to its start and begins again at the start scene. A delete that fails says so and keeps the
// progress as it was.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "interface/ui_message.h"
#include "shop/shop_fps_panel.h"

class AudioEffect;
class Button;
class Image;
class LocalizationsHandler;
class SaveGame;
class SaveGameHandler;
class ShopScene;
class Text;
class UIWipeTransition;

class ShopSettings : public Component, public UIMessage::DialogCallback, public ShopFPSPanel::Callback {
 public:
  SaveGameHandler* saveGameHandler = nullptr;            // none: the run's
  LocalizationsHandler* localizationsHandler = nullptr;  // none: the run's
  Template messageUI;                                    // the message box
  std::function<Template(FPSSetting)> FPSPanel;          // the frame-rate chooser, showing the current rate
  Ref<UIWipeTransition> wipeTransition;
  Ref<ShopScene> shopScene;
  Ref<AudioEffect> music;
  Color onColor = Color::hex(0x6fd46f);
  Color offColor = Color::hex(0xa0a4ab);
  Ref<Button> soundsButton, musicButton, colorblindModeButton, languageButton, framerateButton, orientationButton,
      creditsButton, tutorialButton, resetDataButton;
  Ref<Text> soundsValueLabel, musicValueLabel, colorblindModeValueLabel, framerateValueLabel, orientationValueLabel;
  Ref<Image> languageFlag;
  Ref<Text> languageTitle;
  Ref<Text> versionLabel;

  void updateValues();
  void toggleSoundsSetting();
  void toggleMusicSetting();
  void toggleColorblindModeEnabled();
  void toggleOrientationSetting();
  void showLanguageSection();
  void showFramerateDialog();
  void showCredits();
  // The intro from its logo sequence, flown again over the progress kept: its win or its skip button leads back to
  // the world map.
  void replayTutorial();
  void showResetDataDialog();
  // Closes the chooser or the message that is open; false when none is.
  bool closeDialog();

  // "30 fps", "60 fps", "120 fps", or "-- fps" for any other value.
  static std::string framerateText(int framesPerSecond);

  void dialogEnded(UIMessage& message, bool performAction) override;
  void framerateSelected(ShopFPSPanel& panel, FPSSetting setting) override;

  void onStart() override;
  void onEnable() override;

 private:
  SaveGameHandler& handler();
  LocalizationsHandler& translations();
  SaveGame& saveGame();
  std::string translated(const std::string& key);
  void resetAllData(UIMessage& confirmation);
  Routine restartRoutine();

  Ref<UIMessage> dialog_;
  Ref<ShopFPSPanel> chooser_;
  bool resetting_ = false;
};
