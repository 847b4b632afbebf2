/*
 * Picks the default airport name for a language and checks that the sign can letter it. Both the
 * lookup and the check ask usesEnglishAirportName, so the names checked are the ones the sign
 * would show. The check reads the translation files directly, while the lookup goes through the
 * LocalizationsHandler.
 */
#include "hq/default_airport_name.h"

#include "engine/content.h"
#include "engine/render/letter_meshes.h"
#include "engine/unicode.h"
#include "progress/localization.h"
#include "progress/localizations_handler.h"

// A language removed from this list shows its own translation, and checkDefaultAirportNames then
// throws if a letter of it has no mesh.
bool usesEnglishAirportName(int language) {
  switch (language) {
    case LocalizationsHandler::chinese:
    case LocalizationsHandler::chineseSimplified:
    case 41:  // Chinese Traditional
    case 22:  // Japanese
    case 23:  // Korean
    case 30:  // Russian
      return true;
    default:
      return false;
  }
}

std::string defaultAirportName(LocalizationsHandler& localizations) {
  return defaultAirportName(localizations, localizations.currentLocalization().language);
}

std::string defaultAirportName(LocalizationsHandler& localizations, int language) {
  // English is substituted before the lookup, so a listed language's own translation of the key is
  // not used.
  int shownIn = usesEnglishAirportName(language) ? LocalizationsHandler::english : language;
  return localizations.translate(airportDefaultNameKey, shownIn).value_or("");
}

// Stops at the first name that cannot be lettered; files after it are not looked at.
void checkDefaultAirportNames(const LetterMeshes& letters) {
  for (const std::string& file : content::list("translations", ".json")) {
    std::shared_ptr<Localization> translation = Localization::load(file);
    // A language that shows the English name, or lacks the key, shows what the English file holds: checked there.
    if (usesEnglishAirportName(translation->language)) continue;
    std::optional<std::string> name = translation->localize(airportDefaultNameKey);
    if (!name) continue;
    if (std::optional<char32_t> missing = letters.firstCharacterWithoutMesh(*name))
      throw ContentError(file, std::string("texts.") + airportDefaultNameKey,
                         "\"" + *name + "\" needs '" + encodeUtf8(*missing) +
                             "', which the sign's lettering has no mesh for");
  }
}
