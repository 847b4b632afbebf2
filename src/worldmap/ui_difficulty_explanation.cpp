/*
 * On activation, puts up a message box with a translated title and text and a picture, then
 * switches its own object off; a missing translation leaves that text empty.
 */
#include "worldmap/ui_difficulty_explanation.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "interface/ui_message.h"
#include "progress/localizations_handler.h"

void UIDifficultyExplanation::onEnable() {
  LocalizationsHandler& texts = engine().shared<LocalizationsHandler>();
  UIMessage& message =
      UIMessage::prefabShowMessage(scene(), messagePrefab,
                                   texts.translate("level select difficulty explanation title").value_or(""),
                                   texts.translate("level select difficulty explanation message").value_or(""));
  message.showImage(picture);
  Log::info("Explained the harder regions");
  // Going inactive is what lets a later activation run onEnable again.
  object().setActive(false);
}
