/*
 * Loads the translations, settles on one for the player and looks texts up in it, falling back to
 * English. The choice is made lazily by currentLocalization and cached until reloadLocalization
 * drops it, so a changed setting shows only after that call. Labels already on screen keep their
 * text until reloadScene applies them again.
 */
#include "progress/localizations_handler.h"

#include <cctype>

#include "engine/content.h"
#include "engine/log.h"
#include "progress/localized_label.h"

namespace {
std::vector<std::shared_ptr<Localization>> loadTranslations() {
  std::vector<std::shared_ptr<Localization>> all;
  for (const std::string& file : content::list("translations", ".json")) {
    auto l = Localization::load(file);
    // Compares with the files loaded so far, so the error names the later of two files that share
    // a language.
    for (const auto& other : all)
      if (other->language == l->language)
        throw ContentError(file, "language", "repeats language " + std::to_string(l->language) + " of another translation");
    all.push_back(std::move(l));
  }
  return all;
}
}  // namespace

LocalizationsHandler::LocalizationsHandler() : allLocalizations(loadTranslations()) {}

LocalizationsHandler::LocalizationsHandler(Engine& engine) : allLocalizations(loadTranslations()) {
  systemLanguage = [&engine] { return engine.device().systemLanguage; };
}

LocalizationsHandler::LocalizationsHandler(std::vector<std::shared_ptr<Localization>> localizations)
    : allLocalizations(std::move(localizations)) {}

Localization& LocalizationsHandler::localizationForLanguage(int language) {
  // Mapped here rather than at the setting, so a device language or an explicit request of 6 also
  // finds the translation carrying 40.
  int sought = language == chinese ? chineseSimplified : language;
  // Runs at most twice: a request for 11 with no such translation searches for 11, then for 10,
  // and throws if that fails as well.
  for (;;) {
    for (const auto& l : allLocalizations)
      if (l && l->language == sought) return *l;
    if (sought == english) throw ContentError("translations", "", "No English translation found!");
    sought = english;
  }
}

Localization& LocalizationsHandler::currentLocalization() {
  if (!currentLocalization_) {
    int language = languageSetting ? languageSetting() : followSystem;
    if (language == followSystem) {
      language = systemLanguage ? systemLanguage() : english;
    }
    // The lookup returns a plain reference; the loop below finds the shared pointer owning it, so
    // the cached translation stays alive even if the list changes.
    Localization& found = localizationForLanguage(language);
    for (const auto& l : allLocalizations)
      if (l.get() == &found) currentLocalization_ = l;
  }
  return *currentLocalization_;
}

void LocalizationsHandler::reloadLocalization() { currentLocalization_.reset(); }

std::optional<std::string> LocalizationsHandler::translate(const std::string& key, std::optional<int> to, bool fallback) {
  Localization& l = to ? localizationForLanguage(*to) : currentLocalization();
  if (std::optional<std::string> text = l.localize(key)) return text;
  // Recurses once at most, because the inner call works on English and fails this test. A key
  // missing from both is therefore logged once, by the inner call.
  if (fallback && l.language != english) return translate(key, english, true);
  Log::error("Missing localization for key " + key);
  return std::nullopt;
}

std::optional<std::string> LocalizationsHandler::translate(const std::string& key, const std::string& replacePlaceholder,
                                                           const std::string& with) {
  std::optional<std::string> text = translate(key);
  if (!text) return std::nullopt;
  std::string token = "{";
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of non-ASCII text can have as plain char.
  for (char c : replacePlaceholder) token += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  token += "}";
  // Left to right over the original text, so a replacement that itself holds the token is not replaced again.
  std::string out;
  size_t from = 0;
  // For "Level {NUMBER}" with "number" and "7", the token is found at 6: "Level " and "7" are
  // appended, from becomes 14, and the remaining tail is empty.
  for (size_t at = text->find(token); at != std::string::npos; at = text->find(token, from)) {
    out.append(*text, from, at - from);
    out += with;
    from = at + token.size();
  }
  out.append(*text, from, std::string::npos);
  return out;
}

// Follows the same fallback as translate but logs nothing when the key is absent.
bool LocalizationsHandler::hasTranslation(const std::string& key) {
  Localization& current = currentLocalization();
  if (current.containsKey(key)) return true;
  return current.language != english && localizationForLanguage(english).containsKey(key);
}

void LocalizationsHandler::reloadScene(Scene& scene) {
  // Inactive labels too: one that does not apply on enable would otherwise keep the old language.
  for (LocalizedLabel* label : scene.findObjectsOfType<LocalizedLabel>(true)) label->applyLocalization();
}
