// Choosing a language: the list names each language in the current one and in its own, a choice is saved at once
// and every text of the scene changes to it without a restart; the back key returns to the settings.
#include "progress/localizations_handler.h"
#include "progress/localized_label.h"
#include "shop/shop_languages.h"
#include "shop/shop_purchase_cell.h"
#include "shop/shop_section.h"
#include "shop_fixture.h"

namespace {

class ShopLanguagesTest : public ShopTest {
 protected:
  ShopLanguages& languages() { return *scene().findObjectOfType<ShopLanguages>(true); }
  ShopPurchaseCell& cellFor(int code) {
    for (const Ref<ShopPurchaseCell>& cell : languages().cells)
      if (cell && cell->languageCode == code) return *cell.get();
    throw std::runtime_error("no cell for language " + std::to_string(code));
  }
  // The text of the first label showing the translation of `key` in the scene.
  std::string shownText(const std::string& key) {
    for (LocalizedLabel* label : scene().findObjectsOfType<LocalizedLabel>(true))
      if (label->key == key) return label->object().getComponent<Text>()->text();
    return "(no label for " + key + ")";
  }
  std::string translation(const std::string& key, int language) {
    return engine.shared<LocalizationsHandler>().translate(key, language).value_or("?");
  }
};

TEST_F(ShopLanguagesTest, AChosenLanguageRelaysEveryTextAtOnceAndSticks) {
  openShop();
  tap(settings().languageButton);
  seconds(1.5);
  EXPECT_TRUE(shop().languagesSection->object().activeInHierarchy());
  EXPECT_FALSE(shop().settingsSection->object().activeInHierarchy()) << "gone once its cells folded";
  EXPECT_EQ(languages().cells.size(), 11u);
  EXPECT_EQ(cellFor(15).titleLabel->text(), "German <color=white> Deutsch");
  EXPECT_EQ(cellFor(22).titleLabel->text(), "Japanese <color=white> " + translation("language japanese", 22));

  tap(cellFor(15));
  EXPECT_EQ(saveGame().language, 15);
  EXPECT_EQ(stored().languageId, 15) << "saved at once";
  EXPECT_EQ(shownText("shop settings title"), translation("shop settings title", 15));
  EXPECT_EQ(shownText("shop settings sounds"), translation("shop settings sounds", 15));
  EXPECT_EQ(textOf(settings().soundsValueLabel), translation("shop settings option on", 15));
  EXPECT_EQ(textOf(settings().languageTitle), "Deutsch");
  EXPECT_EQ(cellFor(8).titleLabel->text(), "Dänisch <color=white> Dansk") << "the list, too, is in German now";
  seconds(1.5);
  EXPECT_TRUE(shop().settingsSection->object().activeInHierarchy()) << "back to the settings";
  EXPECT_FALSE(shop().languagesSection->object().activeInHierarchy());

  // The next run opens in it.
  handler().clearState();
  engine.shared<LocalizationsHandler>().reloadLocalization();
  EXPECT_EQ(engine.shared<LocalizationsHandler>().currentLocalization().language, 15);
}

TEST_F(ShopLanguagesTest, TheBackKeyInTheLanguagesReturnsToTheSettings) {
  openShop();
  tap(settings().languageButton);
  seconds(0.5);
  pressBack();
  seconds(1.5);
  EXPECT_EQ(scene().name(), scenes::shop);
  EXPECT_TRUE(shop().settingsSection->object().activeInHierarchy());
  EXPECT_FALSE(shop().languagesSection->object().activeInHierarchy());
  EXPECT_EQ(saveGame().language, kLanguageUnknown) << "nothing chosen";
}

}  // namespace
