#pragma once
// One language's texts: the authored parallel lists of keys and texts (entry i of values is the text of key i),
// looked up through a map built from them on first use. Content file translations/<language>.json:
//   {"language": 15, "nameLocalizationKey": "german", "localeId": "de", "flag": "flag german",
//    "texts": {"level number": "Level {NUMBER}", …}}
// language is a language code of the save game (10 English, 40 Chinese Simplified, …); flag names a sprite of the
// icon sheet; the language is called by the key "language " + nameLocalizationKey.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Localization {
 public:
  using Pairs = std::unordered_map<std::string, std::string>;

  int language = 10;
  std::string flag;
  std::string nameLocalizationKey;
  std::string localeId;  // authored; no rule reads it
  // Missing lists make a translation without keys: every lookup then falls back.
  std::optional<std::vector<std::string>> keys;
  std::optional<std::vector<std::string>> values;

  // Reads a content file; throws ContentError naming the file and field.
  static std::shared_ptr<Localization> load(const std::string& file);

  // The lookup table, built from keys and values on first use.
  const Pairs& pairs();
  // Stores a table and writes it back into keys and values (an authoring path; the game never calls it).
  void setPairs(Pairs pairs);

  bool containsKey(const std::string& key);
  // The text of a key, or nothing when it is absent. An empty text is a found text.
  std::optional<std::string> localize(const std::string& key);
  // A new table from keys and values, or nothing when either list is missing. A repeated key keeps its last text.
  std::optional<Pairs> readPairs() const;
  // Replaces keys and values by the table's keys and texts, in its order.
  void writePairs(const Pairs& pairs);

 private:
  std::optional<Pairs> pairs_;
};
