#pragma once
// The translations of a run and the one in use: picks the translation for the player's language setting, looks
// keys up with a fallback to English, substitutes a placeholder. Every text the player reads passes through it.
// A run-wide shared asset: engine.shared<LocalizationsHandler>() loads every file of content/translations/
// (in file-name order) on first use.
//
// The language setting comes from the save game through `languageSetting`; until something connects it, the
// setting is 42 (follow the device). The save game connects it once when it is created:
//   engine.shared<LocalizationsHandler>().languageSetting = [&handler] { return handler.saveGame().language; };
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "progress/localization.h"

class LocalizationsHandler : public SharedAsset {
 public:
  // Language codes the rules name.
  static constexpr int chinese = 6;             // as chosen in the settings
  static constexpr int english = 10;
  static constexpr int chineseSimplified = 40;  // what a Chinese translation carries
  static constexpr int followSystem = 42;       // the setting "the device's language"

  // Loads every translation of content/translations/ and follows the engine's device for the system language;
  // throws ContentError for a broken file or two files of one language.
  explicit LocalizationsHandler(Engine& engine);
  // The same translations, with English as the system language.
  LocalizationsHandler();
  explicit LocalizationsHandler(std::vector<std::shared_ptr<Localization>> localizations);

  std::vector<std::shared_ptr<Localization>> allLocalizations;  // searched in order
  // The save game's language setting; unset means followSystem.
  std::function<int()> languageSetting;
  // The device's language; unset means English.
  std::function<int()> systemLanguage;

  // The translation in use: chosen on first use from the setting (the device's language for 42) and kept for the
  // rest of the run, across scenes, until reloadLocalization().
  Localization& currentLocalization();
  // The first translation of the language (a request for 6 looks for 40), else English. Without English it stops
  // with the content error "No English translation found!".
  Localization& localizationForLanguage(int language);
  // Forgets the translation in use, so the next use picks it again (after the setting changed).
  void reloadLocalization();
  // The translation is picked again from the setting (a reset save game follows the device's language).
  void resetRunState() override { reloadLocalization(); }

  // The text of a key in the given language (the current one when none is given); with fallback, from English
  // when that translation lacks it. Otherwise logs "Missing localization for key " + key and answers nothing.
  std::optional<std::string> translate(const std::string& key, std::optional<int> to = std::nullopt, bool fallback = true);
  // The text of a key (current translation, with fallback) with every "{" + PLACEHOLDER + "}" replaced: the
  // placeholder name is upper-cased ("number" → {NUMBER}). Nothing when the key has no text.
  std::optional<std::string> translate(const std::string& key, const std::string& replacePlaceholder, const std::string& with);
  // The current translation has the key, or it is not English and English has it.
  bool hasTranslation(const std::string& key);
  // Lets every LocalizedLabel of the scene apply its text again.
  static void reloadScene(Scene& scene);

 private:
  std::shared_ptr<Localization> currentLocalization_;
};
