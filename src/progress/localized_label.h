#pragma once
// Puts the translation of a fixed key on the text elements of its scene object (every Text on it: the rich-text
// label and a plain one, when both are there). With enableReplacements, icon tokens become inline pictures of the
// label's sprite sheet ({COIN-ICON} 2, {LEVEL-ICON} 4, {AIRPLANE-ICON} 5, {GOLDEN-AIRPLANE-ICON} 6, {CHECKMARK} a
// line break and 19) and text in parentheses a coloured span, without the parentheses.
#include <optional>
#include <string>

#include "engine/component.h"

class LocalizationsHandler;

class LocalizedLabel : public Component {
 public:
  LocalizationsHandler* localizationsHandler = nullptr;  // the run's shared handler when not set
  std::string key;
  bool enableReplacements = false;
  std::string parenthesesColor = "white";
  bool applyOnEnable = true;  // put the text on when enabled and when started

  void onEnable() override;
  void onStart() override;

  // setText with the translation of the key (current language, English fallback).
  void applyLocalization();
  // Shows the text (after the replacements when enabled); nothing logs "Null localization" and shows no text.
  void setText(const std::optional<std::string>& text);
  // The replacements on their own.
  static std::string withMarkup(std::string text, const std::string& parenthesesColor);

 private:
  LocalizationsHandler& handler();
};
