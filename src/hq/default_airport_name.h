#pragma once
// The name the airport's sign shows until the player names it: the translation of "airport default name", in
// English for the languages whose letters the sign's lettering has no meshes for (Chinese, as chosen in the
// settings (6) and as its translations carry it (40, 41), Japanese 22, Korean 23, Russian 30).
//
//   sign.text = defaultAirportName(engine.shared<LocalizationsHandler>());
#include <string>

class LetterMeshes;
class LocalizationsHandler;

constexpr const char* airportDefaultNameKey = "airport default name";

// The sign shows the English default name in this language.
bool usesEnglishAirportName(int language);
// The default name in the current language; empty when no translation has the key.
std::string defaultAirportName(LocalizationsHandler& localizations);
// The default name the sign shows in a language.
std::string defaultAirportName(LocalizationsHandler& localizations, int language);
// Every translation's default name that the sign shows can be lettered: otherwise throws ContentError naming the
// translation's file, the field and the character.
void checkDefaultAirportNames(const LetterMeshes& letters);
