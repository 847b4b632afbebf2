// The airport's default name: English where the sign cannot letter the language, and the content check for it.
#include "hq/default_airport_name.h"

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/render/letter_meshes.h"
#include "engine/ui/font.h"
#include "progress/localizations_handler.h"

namespace {

TEST(DefaultAirportNameTest, LanguagesWithoutLetterMeshesShowTheEnglishName) {
  LocalizationsHandler localizations;  // the shipped translations
  struct Case {
    int language;
    const char* name;
  } cases[] = {
      {10, "My Airport"}, {14, "Mon aéroport"}, {15, "Mein Flughafen"}, {8, "Min lufthavn"},
      {30, "My Airport"},  // Russian
      {22, "My Airport"},  // Japanese
      {6, "My Airport"},   // Chinese as chosen in the settings
      {40, "My Airport"},  // and as its translation carries it
      {41, "My Airport"},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultAirportName(localizations, c.language), c.name) << c.language;
  localizations.systemLanguage = [] { return 40; };
  EXPECT_EQ(defaultAirportName(localizations), "My Airport");
}

TEST(DefaultAirportNameTest, TheCheckNamesTheTranslationFieldAndCharacterWithoutAMesh) {
  auto font = Font::load({"fonts/DejaVuSans-Bold.ttf"});
  EXPECT_NO_THROW(checkDefaultAirportNames(*LetterMeshes::fromFont(*font, LetterMeshes::standardCharacters(), 0.2f)));
  std::u32string withoutAcute = LetterMeshes::standardCharacters();
  withoutAcute.erase(withoutAcute.find(U'é'), 1);
  try {
    checkDefaultAirportNames(*LetterMeshes::fromFont(*font, withoutAcute, 0.2f));
    FAIL() << "a name with é passed without an é";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "translations/french.json");
    EXPECT_EQ(e.field(), "texts.airport default name");
    EXPECT_NE(e.problem().find("'é'"), std::string::npos) << e.problem();
  }
}

}  // namespace
