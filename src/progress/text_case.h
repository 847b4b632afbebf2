#pragma once
// Upper-casing the names the game shows in capitals (level and region titles): ASCII letters, the accented
// letters of Latin-1 (à…þ, ÿ kept) and basic Cyrillic (а…я, ё). Other characters, and any byte that is not part
// of well-formed UTF-8, stay as they are.
#include <string>

std::string upperCased(const std::string& text);
