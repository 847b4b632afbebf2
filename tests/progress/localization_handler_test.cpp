// Choosing the translation, looking keys up with the English fallback, and placeholders.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/log.h"
#include "progress/localizations_handler.h"
#include "translation_in_code.h"

namespace {

class LocalizationHandlerTest : public ::testing::Test {
 protected:
  LocalizationHandlerTest()
      : handler({translation(15, {{"hello", "Hallo"}, {"empty", ""}}),
                 translation(10, {{"hello", "Hello"}, {"only english", "Only here"}, {"level number", "Level {NUMBER} of {NUMBER}, not {number}"}}),
                 translation(40, {{"hello", "你好"}})}) {
    handler.systemLanguage = [this] { return device; };
    handler.languageSetting = [this] { return setting; };
  }

  int setting = 42;
  int device = 10;
  LogCapture log;
  LocalizationsHandler handler;
};

TEST_F(LocalizationHandlerTest, TheSettingOrTheDeviceChoosesTheTranslationElseEnglish) {
  struct Case {
    int setting, device, chosen;
  } cases[] = {
      {42, 35, 10},  // follow a Swedish device: there is no Swedish, so English
      {42, 15, 15},  // follow a German device
      {6, 10, 40},   // Chinese in the settings is the Simplified Chinese translation
      {42, 6, 40},
      {40, 10, 40},
      {15, 40, 15},  // a setting other than 42 ignores the device
      {41, 10, 10},  // Traditional Chinese has no translation
      {23, 10, 10},
  };
  for (const Case& c : cases) {
    setting = c.setting;
    device = c.device;
    handler.reloadLocalization();
    EXPECT_EQ(handler.currentLocalization().language, c.chosen) << "setting " << c.setting << ", device " << c.device;
  }
}

TEST_F(LocalizationHandlerTest, TheChoiceIsKeptUntilReloaded) {
  setting = 15;
  EXPECT_EQ(*handler.translate("hello"), "Hallo");
  setting = 10;
  EXPECT_EQ(*handler.translate("hello"), "Hallo");
  handler.reloadLocalization();
  EXPECT_EQ(*handler.translate("hello"), "Hello");
}

TEST_F(LocalizationHandlerTest, MissingKeysFallBackToEnglishQuietlyAndOtherwiseAreLogged) {
  setting = 15;
  EXPECT_EQ(*handler.translate("only english"), "Only here");
  EXPECT_EQ(*handler.translate("empty"), "");  // an empty text is a found text
  EXPECT_TRUE(log.entries().empty());

  EXPECT_FALSE(handler.translate("nowhere").has_value());
  EXPECT_EQ(log.count("Missing localization for key nowhere"), 1);
  EXPECT_EQ(log.entries().back().level, LogLevel::error);

  log.clear();
  EXPECT_FALSE(handler.translate("only english", std::nullopt, false).has_value());
  EXPECT_TRUE(log.contains("Missing localization for key only english"));

  // A language asked for by code, as the settings list asks each language for its own name.
  EXPECT_EQ(*handler.translate("hello", 40), "你好");
  EXPECT_EQ(*handler.translate("hello", 6), "你好");
  EXPECT_EQ(*handler.translate("only english", 40), "Only here");
  EXPECT_EQ(*handler.translate("hello", 35), "Hello");  // no Swedish

  EXPECT_TRUE(handler.hasTranslation("only english"));
  EXPECT_TRUE(handler.hasTranslation("hello"));
  EXPECT_FALSE(handler.hasTranslation("nowhere"));
}

TEST_F(LocalizationHandlerTest, PlaceholdersAreReplacedInUpperCaseOnly) {
  EXPECT_EQ(*handler.translate("level number", "number", "7"), "Level 7 of 7, not {number}");
  EXPECT_EQ(*handler.translate("level number", "NUMBER", "{NUMBER}"), "Level {NUMBER} of {NUMBER}, not {number}");
  EXPECT_EQ(*handler.translate("hello", "name", "Ann"), "Hello");
  EXPECT_FALSE(handler.translate("nowhere", "number", "7").has_value());
}

TEST_F(LocalizationHandlerTest, WithoutEnglishOnlyTheFallbackFails) {
  LocalizationsHandler german({translation(15, {{"hello", "Hallo"}})});
  german.languageSetting = [] { return 15; };
  EXPECT_EQ(*german.translate("hello"), "Hallo");
  try {
    german.translate("missing");
    FAIL() << "expected the content error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.problem(), "No English translation found!");
  }
  german.languageSetting = [] { return 30; };
  german.reloadLocalization();
  EXPECT_THROW(german.currentLocalization(), ContentError);
}

TEST(LocalizationPairs, ListsBecomeALookupTable) {
  Localization l;
  EXPECT_FALSE(l.readPairs().has_value());  // no lists at all
  EXPECT_FALSE(l.containsKey("a"));          // behaves as a translation without keys

  Localization repeated;
  repeated.keys = {{"a", "b", "a"}};
  repeated.values = {{"first", "bee", "last"}};
  EXPECT_EQ(*repeated.localize("a"), "last");
  EXPECT_EQ(*repeated.localize("b"), "bee");

  Localization uneven;  // more keys than texts: the extra keys are simply absent
  uneven.keys = {{"a", "b", "c"}};
  uneven.values = {{"x"}};
  EXPECT_EQ(uneven.readPairs()->size(), 1u);
  EXPECT_FALSE(uneven.containsKey("c"));

  Localization written;
  written.setPairs({{"k", "v"}, {"j", "w"}});
  ASSERT_TRUE(written.keys && written.values);
  EXPECT_EQ(written.keys->size(), 2u);
  EXPECT_EQ(*written.readPairs(), (Localization::Pairs{{"k", "v"}, {"j", "w"}}));
}

}  // namespace
