/*
 * Puts the translation of a label's key into the Text components of its object. Enabling and
 * starting both lead to applyLocalization, which translates the key and passes the result to
 * setText, where markup replacements are made if enabled.
 */
#include "progress/localized_label.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "progress/localizations_handler.h"

namespace {
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Resumes after the inserted text, so a replacement containing the sought string cannot loop
  // forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

LocalizationsHandler& LocalizedLabel::handler() {
  return localizationsHandler ? *localizationsHandler : engine().shared<LocalizationsHandler>();
}

void LocalizedLabel::onEnable() {
  // A label made in code is enabled as it is added, before its key is set: the start applies it then.
  if (applyOnEnable && !key.empty()) applyLocalization();
}

void LocalizedLabel::onStart() {
  if (applyOnEnable) applyLocalization();
}

void LocalizedLabel::applyLocalization() { setText(handler().translate(key)); }

std::string LocalizedLabel::withMarkup(std::string text, const std::string& parenthesesColor) {
  replaceAll(text, "{COIN-ICON}", "<sprite=2>");
  replaceAll(text, "{AIRPLANE-ICON}", "<sprite=5>");
  replaceAll(text, "{GOLDEN-AIRPLANE-ICON}", "<sprite=6>");
  replaceAll(text, "{LEVEL-ICON}", "<sprite=4>");
  replaceAll(text, "{CHECKMARK}", "\n<sprite=19>");
  // With the colour "red", "Cost (5)" becomes "Cost <color=red>5</color>".
  replaceAll(text, "(", "<color=" + parenthesesColor + ">");
  replaceAll(text, ")", "</color>");
  return text;
}

// A missing text is logged and still written as an empty string, so the labels do not keep showing
// an earlier text.
void LocalizedLabel::setText(const std::optional<std::string>& text) {
  std::string shown;
  if (!text)
    Log::error("Null localization", &object());
  else
    shown = enableReplacements ? withMarkup(*text, parenthesesColor) : *text;
  for (Text* label : object().getComponents<Text>()) label->setText(shown);
}
