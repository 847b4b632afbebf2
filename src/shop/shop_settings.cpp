/*
 * Shows the saved settings in the shop's rows and carries out what their buttons ask for.
 * onStart() ties the buttons to the methods; a change goes into the SaveGame first, and
 * updateValues() then rewrites the rows from it, so the labels hold no state of their own. The
 * frame rate and the reset go through a panel or message whose answer comes back in
 * framerateSelected() or dialogEnded(). `chooser_` and `dialog_` keep a second one from opening,
 * and `resetting_` marks the point of no return once the save file is gone.
 */
#include "shop/shop_settings.h"

#include "anim/audio_effect.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_wipe_transition.h"
#include "play/intro_start.h"
#include "play/scene_names.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "shop/app_version.h"
#include "shop/shop_scene.h"

namespace {
// The listener keeps a Ref, not a bare pointer, so a tap that comes after the settings are gone
// does nothing. A button that was not set is skipped.
void onClick(const Ref<Button>& button, Ref<ShopSettings> settings, void (ShopSettings::*action)()) {
  if (Button* b = button.get())
    b->onClick.addListener([settings, action] {
      if (ShopSettings* s = settings.get()) (s->*action)();
    });
}

void logChange(const std::string& member, const std::string& value) { Log::info("Setting changed: " + member + " " + value); }
const char* onOff(bool on) { return on ? "true" : "false"; }
}  // namespace

SaveGameHandler& ShopSettings::handler() {
  return saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
}

LocalizationsHandler& ShopSettings::translations() {
  return localizationsHandler ? *localizationsHandler : engine().shared<LocalizationsHandler>();
}

SaveGame& ShopSettings::saveGame() { return handler().getSaveGame(); }

// A key without a translation is shown as it is, so a gap in the table gives a readable row, not
// an empty one.
std::string ShopSettings::translated(const std::string& key) { return translations().translate(key).value_or(key); }

std::string ShopSettings::framerateText(int framesPerSecond) {
  if (framesPerSecond == 30 || framesPerSecond == 60 || framesPerSecond == 120)
    return std::to_string(framesPerSecond) + " fps";
  return "-- fps";
}

void ShopSettings::onStart() {
  // The version is passed as the argument named "version"; without a translation the bare version
  // is shown.
  if (Text* version = versionLabel.get())
    version->setText(translations().translate("shop settings app version", "version", appVersion()).value_or(appVersion()));
  Ref<ShopSettings> self(this);
  onClick(soundsButton, self, &ShopSettings::toggleSoundsSetting);
  onClick(musicButton, self, &ShopSettings::toggleMusicSetting);
  onClick(colorblindModeButton, self, &ShopSettings::toggleColorblindModeEnabled);
  onClick(resetDataButton, self, &ShopSettings::showResetDataDialog);
  onClick(framerateButton, self, &ShopSettings::showFramerateDialog);
  onClick(orientationButton, self, &ShopSettings::toggleOrientationSetting);
  onClick(languageButton, self, &ShopSettings::showLanguageSection);
  onClick(creditsButton, self, &ShopSettings::showCredits);
  onClick(tutorialButton, self, &ShopSettings::replayTutorial);
  updateValues();
}

// Rewrites the rows whenever the section comes back from being inactive, since values such as the
// language can have changed meanwhile.
void ShopSettings::onEnable() { updateValues(); }

void ShopSettings::updateValues() {
  const SaveGame& save = saveGame();
  auto showSwitch = [this](const Ref<Text>& label, bool on) {
    if (Text* t = label.get()) {
      t->setText(translated(on ? "shop settings option on" : "shop settings option off"));
      t->setColor(on ? onColor : offColor);
    }
  };
  showSwitch(soundsValueLabel, save.soundsEnabled);
  showSwitch(musicValueLabel, save.musicEnabled);
  showSwitch(colorblindModeValueLabel, save.colorblindModeEnabled);
  if (Text* t = orientationValueLabel.get())
    t->setText(translated(save.orientationLock ? "shop settings orientation landscape" : "shop settings orientation free"));
  Localization& current = translations().currentLocalization();
  if (Image* flag = languageFlag.get()) flag->setSprite(engine().shared<UiAssets>().icons()->sprite(current.flag));
  if (Text* t = languageTitle.get()) t->setText(translated("language " + current.nameLocalizationKey));
  if (Text* t = framerateValueLabel.get()) t->setText(framerateText(static_cast<int>(save.fpsSetting)));
  // More than display: this is where a toggled orientation takes effect, as
  // toggleOrientationSetting() only saves it. Every refresh applies the saved orientation again.
  save.applyOrientationSetting();
}

void ShopSettings::toggleSoundsSetting() {
  saveGame().toggleSoundsEnabled(true);
  logChange("soundsEnabled", onOff(saveGame().soundsEnabled));
  updateValues();
}

void ShopSettings::toggleMusicSetting() {
  saveGame().toggleMusicEnabled(true);
  bool on = saveGame().musicEnabled;
  logChange("musicEnabled", onOff(on));
  // The tune remembers where it stopped, so it comes back mid-tune.
  if (AudioEffect* tune = music.get()) {
    if (on) tune->play();
    else tune->stop();
  }
  updateValues();
}

void ShopSettings::toggleColorblindModeEnabled() {
  saveGame().toggleColorblindMode(true);
  logChange("colorblindModeEnabled", onOff(saveGame().colorblindModeEnabled));
  updateValues();
}

void ShopSettings::toggleOrientationSetting() {
  SaveGame& save = saveGame();
  save.orientationLock = !save.orientationLock;
  // The field is flipped directly, not through a toggle method of the save as with the other
  // switches, so marking the save as changed and writing it are done by hand.
  save.setNeedsSave();
  save.saveIfNeeded();
  logChange("orientationLock", onOff(save.orientationLock));
  updateValues();
}

void ShopSettings::showLanguageSection() {
  if (ShopScene* shop = shopScene.get()) shop->showLanguagesSection();
}

void ShopSettings::showFramerateDialog() {
  // One panel or message at a time. The function is checked too, because calling an empty
  // std::function throws.
  if (chooser_ || dialog_ || !FPSPanel) return;
  chooser_ = ShopFPSPanel::prefabShow(scene(), FPSPanel(saveGame().fpsSetting), *this);
}

// Saves and shows the new rate but leaves the panel open; closing it is not done here.
void ShopSettings::framerateSelected(ShopFPSPanel& panel, FPSSetting setting) {
  saveGame().setFramerate(setting, true);
  logChange("fpsSetting", std::to_string(static_cast<int>(setting)));
  updateValues();
}

void ShopSettings::showCredits() {
  if (ShopScene* shop = shopScene.get()) shop->goToScene(scenes::credits);
}

void ShopSettings::replayTutorial() {
  if (dialog_ || chooser_) return;
  Log::info("Replaying the tutorial");
  if (ShopScene* shop = shopScene.get()) shop->goToScene(scenes::intro, introSceneArgs());
}

// The chooser is looked at first, and one already on its way out counts as closed. While a reset
// runs its message stays, and the result is false. Clearing `dialog_` at once lets the next dialog
// open without waiting for this one to go.
bool ShopSettings::closeDialog() {
  if (ShopFPSPanel* panel = chooser_.get(); panel && !panel->isDismissing()) {
    panel->dismiss();
    return true;
  }
  if (UIMessage* message = dialog_.get(); message && !resetting_) {
    message->dismiss();
    dialog_ = {};
    return true;
  }
  return false;
}

void ShopSettings::showResetDataDialog() {
  if (dialog_ || chooser_) return;
  std::string title = translated("shop settings reset data");
  UIMessage& message =
      UIMessage::prefabShowMessage(scene(), messageUI, title, translated("shop settings reset data confirmation message"));
  message.showConfirmation(*this, translated("shop settings reset data confirmation cancel button"), title, 5, true);
  dialog_ = message;
}

// A refusal closes the message here. After a confirmation it is left standing, for resetAllData()
// to replace on failure or for the wipe to cover.
void ShopSettings::dialogEnded(UIMessage& message, bool performAction) {
  if (!performAction) {
    message.dismiss();
    dialog_ = {};
    return;
  }
  resetAllData(message);
}

void ShopSettings::resetAllData(UIMessage& confirmation) {
  if (resetting_) return;
  // The file goes first: when it cannot, nothing else changes, and the player is told.
  if (!saveGame().deleteFile()) {
    confirmation.dismiss();
    UIMessage& failed = UIMessage::prefabShowMessage(scene(), messageUI, translated("shop settings reset data failed"),
                                                     translated("shop settings reset data failed message"));
    // The failure message takes the confirmation's place in `dialog_`, so closeDialog() can close
    // it and no other dialog opens over it.
    dialog_ = failed;
    return;
  }
  // Set only after the file is deleted: from here a second confirmation is ignored and
  // closeDialog() no longer removes the message.
  resetting_ = true;
  Log::info("All data reset");
  engine().resetRunState();
  startRoutine(restartRoutine());
}

Routine ShopSettings::restartRoutine() {
  // The cover is kept inactive until needed, so it is switched on first. The scene loads once the
  // wipe has finished; without a wipe it loads at once.
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    wipe->transform().setAsLastSibling();  // over the message and everything else
    co_await wipe->wipeOutRoutine(std::nullopt, Color::white());
  }
  engine().loadScene(scenes::wait);
}
