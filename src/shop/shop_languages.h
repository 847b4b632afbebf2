#pragma once
// The languages list of the shop: one cell per language the game is translated into, each reading the language's
// name in the current language and, in white, in its own ("German Deutsch"). Choosing one stores it in the save
// game (saved at once), switches every text of the scene to it and returns to the settings.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "shop/shop_purchase_cell.h"

class LocalizationsHandler;
class SaveGameHandler;
class ShopScene;

class ShopLanguages : public Component, public ShopPurchaseCell::Callback {
 public:
  // A language of the list: its code (stored in the save game) and the suffix of its key "language " + id.
  struct Language {
    int code;
    const char* id;
  };
  static const std::vector<Language>& languages();

  LocalizationsHandler* localizationsHandler = nullptr;  // none: the run's
  SaveGameHandler* saveGameHandler = nullptr;            // none: the run's
  Ref<ShopScene> shopScene;
  std::vector<Ref<ShopPurchaseCell>> cells;  // in the order of languages()

  // The title of a language's cell in the current language.
  std::string cellTitle(const Language& language);

  void cellPressed(ShopPurchaseCell& cell) override;
  void onEnable() override;

 private:
  LocalizationsHandler& translations();
};
