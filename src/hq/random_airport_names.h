#pragma once
// The names the keyboard's random key proposes for the airport: a Danish list for the Danish language, the
// English list for every other. Authored in content/hq/random_airport_names.json; every name at most
// maxAirportNameLength characters and lettered by the sign.
#include <string>
#include <vector>

class LetterMeshes;

inline constexpr int maxAirportNameLength = 40;  // characters, not bytes

struct RandomAirportNames {
  static constexpr const char* file = "hq/random_airport_names.json";

  std::vector<std::string> english, danish;

  // Throws ContentError for a missing file, an empty list or a name that is too long.
  static RandomAirportNames load();
  // The list for a language code.
  const std::vector<std::string>& forLanguage(int language) const;
};

// Every proposal can be lettered: otherwise throws ContentError naming the list, the name and the character.
void checkRandomAirportNames(const LetterMeshes& letters);
