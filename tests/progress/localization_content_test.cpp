// The shipped translations: every language of the settings is there, complete, and drawable with our fonts.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_assets.h"
#include "progress/localizations_handler.h"
#include "support/engine_fixture.h"

namespace {

// Placeholders and icon tokens of a text: they must survive translation.
std::multiset<std::string> tokens(const std::string& text) {
  // Matches capitals and hyphens between braces, such as {NUMBER} or {COIN-ICON}; a lower-case
  // {number} is ordinary text here, just as it is for the replacement of placeholders.
  static const std::regex token(R"(\{[A-Z-]+\})");
  // A multiset, because word order differs between languages but the number of uses must not: two
  // {NUMBER} in English need two in the translation, wherever they stand.
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

class LocalizationContentTest : public EngineTest {
 protected:
  LocalizationsHandler& handler = engine.shared<LocalizationsHandler>();
};

TEST_F(LocalizationContentTest, EveryLanguageOfTheSettingsHasItsTranslation) {
  struct Language {
    int code;
    const char* word;
  } languages[] = {{8, "danish"},  {9, "dutch"},    {10, "english"},    {30, "russian"},
                   {14, "french"}, {15, "german"},  {21, "italian"},    {34, "spanish"},
                   {28, "portuguese"}, {6, "chinese simplified"}, {22, "japanese"}};
  // Together with the loop this rules out a translation that the table does not know, so a new
  // language needs a row here.
  EXPECT_EQ(handler.allLocalizations.size(), std::size(languages));
  auto icons = engine.shared<UiAssets>().icons();
  for (const Language& l : languages) {
    Localization& t = handler.localizationForLanguage(l.code);
    // Chinese is the one language whose code in the settings differs from the code of its
    // translation: 6 leads to the translation marked 40.
    EXPECT_EQ(t.language, l.code == 6 ? 40 : l.code) << l.word;
    EXPECT_EQ(t.nameLocalizationKey, l.word);
    EXPECT_NE(icons->sprite(t.flag), nullptr) << "flag of " << l.word;
    // Each language names itself, and English names it too.
    auto own = handler.translate(std::string("language ") + l.word, l.code, false);
    // The last argument of translate turned the English fallback off, so a value here comes from
    // the language's own translation. It is dereferenced next, hence the ASSERT.
    ASSERT_TRUE(own.has_value()) << l.word;
    EXPECT_FALSE(own->empty());
  }
}

TEST_F(LocalizationContentTest, EnglishHoldsEveryKeyTheGameAsksFor) {
  // The test after this one measures the other languages against English, so a key absent from all
  // of them would pass there unnoticed. This hand-kept list catches that, but only for the keys
  // written in it.
  const char* keys[] = {
      "airport airplane equip button", "airport airplane purchase button", "airport default name",
      "airport level number", "contract daily level", "contract description complete level",
      "contract description complete level 3 stars", "contract description complete region",
      "contract description earn coins", "contract description reach passengers", "credits made by",
      "game level complete", "level difficulty easy", "level difficulty advanced", "level difficulty difficult",
      "level difficulty hardcore", "level number", "level select airport unlocked", "level select contract complete",
      "level select contract completed", "level select region", "level select region easy",
      "level select region advanced", "level select region difficult", "level select region hardcore",
      "propellerhat explanation title", "propellerhat explanation message", "purchasing done", "purchasing wait",
      "shop settings app version", "shop settings option on", "shop settings option off",
      "shop settings orientation free", "shop settings orientation landscape", "shop settings reset data",
      "shop settings reset data confirmation message", "shop settings reset data confirmation cancel button",
      "language danish", "language dutch", "language english", "language russian", "language french",
      "language german", "language italian", "language spanish", "language portuguese",
      "language chinese simplified", "language japanese"};
  Localization& english = handler.localizationForLanguage(10);
  for (const char* key : keys) EXPECT_TRUE(english.containsKey(key)) << key;
  // Comparing the whole set also fails on an extra token, which nothing would fill in.
  EXPECT_EQ(tokens(*english.localize("level number")), (std::multiset<std::string>{"{NUMBER}"}));
  EXPECT_EQ(tokens(*english.localize("shop settings app version")), (std::multiset<std::string>{"{VERSION}"}));
  EXPECT_EQ(tokens(*english.localize("contract description complete region")), (std::multiset<std::string>{"{NAME}"}));
}

TEST_F(LocalizationContentTest, EveryTranslationIsCompleteAndKeepsThePlaceholders) {
  Localization& english = handler.localizationForLanguage(10);
  for (const auto& t : handler.allLocalizations) {
    // Adds the language to every failure message inside the loop, since the messages themselves
    // name only the key.
    SCOPED_TRACE(t->nameLocalizationKey);
    // Equal size and every English key found below mean that both key sets are the same, so
    // leftover keys that English lacks are caught too.
    EXPECT_EQ(t->pairs().size(), english.pairs().size());
    for (const auto& [key, text] : english.pairs()) {
      // Asks the translation itself; going through the handler's translate could fall back to
      // English and hide the gap.
      std::optional<std::string> translated = t->localize(key);
      // A missing key ends the whole test, so languages later in the list are not looked at until
      // it is there.
      ASSERT_TRUE(translated.has_value()) << key;
      EXPECT_FALSE(translated->empty()) << key;
      EXPECT_EQ(tokens(*translated), tokens(text)) << key;
    }
  }
}

TEST_F(LocalizationContentTest, OurFontsDrawEveryCharacterOfEveryTranslation) {
  // Both the default font and "regular" must hold each character, as either may have to show a
  // text.
  Font& font = *engine.shared<UiAssets>().font();
  Font& regular = *engine.shared<UiAssets>().font("regular");
  for (const auto& t : handler.allLocalizations)
    for (const auto& [key, text] : t->pairs())
      for (char32_t c : decodeUtf8(text)) {
        // A line break moves the text on and has no picture in a font. The texts are compared as
        // decoded characters, not bytes: one Chinese character is three bytes in UTF-8 but a
        // single lookup here.
        if (c == U'\n') continue;
        EXPECT_TRUE(font.hasCharacter(c)) << t->nameLocalizationKey << " \"" << key << "\": U+" << std::hex
                                          << static_cast<uint32_t>(c);
        EXPECT_TRUE(regular.hasCharacter(c));
      }
}

}  // namespace
