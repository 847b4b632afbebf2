/*
 * Fills the language cells and applies the language that is picked. onEnable pairs cells with
 * languages() by index and makes this component their callback; a click comes back through
 * cellPressed, which identifies the language by the cell's code, not its position.
 */
#include "shop/shop_languages.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "shop/shop_scene.h"

const std::vector<ShopLanguages::Language>& ShopLanguages::languages() {
  static const std::vector<Language> list{
      {8, "danish"},      {9, "dutch"},   {10, "english"},    {30, "russian"},           {14, "french"},
      {15, "german"},     {21, "italian"}, {34, "spanish"},   {28, "portuguese"},        {6, "chinese simplified"},
      {22, "japanese"}};
  return list;
}

LocalizationsHandler& ShopLanguages::translations() {
  return localizationsHandler ? *localizationsHandler : engine().shared<LocalizationsHandler>();
}

// A missing translation falls back to the key, and a missing own name to the current language's
// one, so the title is never empty. The colour tag is left open and whitens the rest of the text.
std::string ShopLanguages::cellTitle(const Language& language) {
  std::string key = std::string("language ") + language.id;
  std::string here = translations().translate(key).value_or(key);
  std::string own = translations().translate(key, language.code).value_or(here);
  return here + " <color=white> " + own;
}

void ShopLanguages::onEnable() {
  const std::vector<Language>& list = languages();
  // Stops at the shorter list, so surplus cells or languages are left alone.
  for (size_t i = 0; i < cells.size() && i < list.size(); ++i)
    if (ShopPurchaseCell* cell = cells[i].get()) {
      cell->languageCode = list[i].code;
      cell->setTitle(false, cellTitle(list[i]));
      cell->setCallback(this);
    }
}

void ShopLanguages::cellPressed(ShopPurchaseCell& cell) {
  // A code that is not in the list selects English.
  int code = LocalizationsHandler::english;
  for (const Language& language : languages())
    if (language.code == cell.languageCode) code = language.code;
  SaveGameHandler& handler = saveGameHandler ? *saveGameHandler : engine().shared<SaveGameHandler>();
  handler.getSaveGame().setLanguage(code, true);
  Log::info("Setting changed: language " + std::to_string(code));
  // The order matters: the stored language first, then the translations, then the scene's texts.
  // The cell titles are composed here from two languages, so onEnable writes them again.
  translations().reloadLocalization();
  LocalizationsHandler::reloadScene(scene());
  onEnable();
  if (ShopScene* shop = shopScene.get()) shop->showSettingsSection();
}
