/*
 * Loads the suggested airport names from a JSON file, one English and one Danish list, and checks
 * each entry while reading. A separate check tests the loaded names against the sign's letter
 * meshes, so that a suggestion can be shown on the sign.
 */
#include "hq/random_airport_names.h"

#include "engine/content_json.h"
#include "engine/render/letter_meshes.h"
#include "engine/unicode.h"

namespace {
constexpr int danishLanguage = 8;

std::vector<std::string> readList(const JsonField& list) {
  std::vector<std::string> names;
  for (const JsonField& entry : list.items()) {
    std::string name = entry.asString();
    entry.check(!name.empty(), "a name must not be empty");
    // Counts decoded characters, not bytes: "Tromsø" is 6 characters long but takes 7 bytes in
    // UTF-8.
    entry.check(decodeUtf8(name).size() <= static_cast<size_t>(maxAirportNameLength),
                "\"" + name + "\" is longer than " + std::to_string(maxAirportNameLength) + " characters");
    names.push_back(std::move(name));
  }
  list.check(!names.empty(), "needs at least one name");
  return names;
}
}  // namespace

RandomAirportNames RandomAirportNames::load() {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  RandomAirportNames names;
  names.english = readList(root["english"]);
  names.danish = readList(root["danish"]);
  return names;
}

const std::vector<std::string>& RandomAirportNames::forLanguage(int language) const {
  // Every language other than Danish gets the English names.
  return language == danishLanguage ? danish : english;
}

void checkRandomAirportNames(const LetterMeshes& letters) {
  RandomAirportNames names = RandomAirportNames::load();
  for (const auto& [list, field] : {std::pair{&names.english, "english"}, std::pair{&names.danish, "danish"}})
    for (size_t i = 0; i < list->size(); ++i)
      if (std::optional<char32_t> missing = letters.firstCharacterWithoutMesh((*list)[i]))
        throw ContentError(RandomAirportNames::file, std::string(field) + "[" + std::to_string(i) + "]",
                           "\"" + (*list)[i] + "\" needs '" + encodeUtf8(*missing) +
                               "', which the sign's lettering has no mesh for");
}
