/*
 * Loads one language's texts into two parallel lists and answers lookups from a map built from
 * them. The map is built once and then kept, so the lists must be filled before the first lookup;
 * setPairs updates both sides together.
 */
#include "progress/localization.h"

#include "engine/content_json.h"

std::shared_ptr<Localization> Localization::load(const std::string& file) {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  auto l = std::make_shared<Localization>();
  l->language = root["language"].asInt();
  root.check(l->language >= 0 && l->language <= 42, "language must be a language code (0 to 42)");
  l->nameLocalizationKey = root["nameLocalizationKey"].asString();
  l->localeId = root.getString("localeId", "");
  l->flag = root.getString("flag", "");
  if (root.has("texts")) {
    JsonField texts = root["texts"];
    texts.check(texts.json().is_object(), "expected an object of key: text");
    // Created before the loop, so an empty "texts" object gives empty lists, while an absent one
    // leaves them missing.
    l->keys.emplace();
    l->values.emplace();
    for (const std::string& key : texts.keys()) {
      l->keys->push_back(key);
      l->values->push_back(texts[key].asString());
    }
  }
  return l;
}

std::optional<Localization::Pairs> Localization::readPairs() const {
  if (!keys || !values) return std::nullopt;
  Pairs pairs;
  // Lists of unequal length pair up as far as both go, instead of reading past the shorter one.
  size_t n = std::min(keys->size(), values->size());
  // With three keys and two texts n is 2, and the third key gets no entry.
  for (size_t i = 0; i < n; ++i) pairs[(*keys)[i]] = (*values)[i];
  return pairs;
}

void Localization::writePairs(const Pairs& pairs) {
  keys.emplace();
  values.emplace();
  for (const auto& [key, text] : pairs) {
    keys->push_back(key);
    values->push_back(text);
  }
}

const Localization::Pairs& Localization::pairs() {
  // Missing lists are cached as an empty map, so they are not read again on the next lookup.
  if (!pairs_) pairs_ = readPairs().value_or(Pairs{});
  return *pairs_;
}

void Localization::setPairs(Pairs pairs) {
  // Must come before the move below, which gives the table's contents away.
  writePairs(pairs);
  pairs_ = std::move(pairs);
}

bool Localization::containsKey(const std::string& key) { return pairs().count(key) > 0; }

std::optional<std::string> Localization::localize(const std::string& key) {
  const Pairs& p = pairs();
  auto it = p.find(key);
  if (it == p.end()) return std::nullopt;
  return it->second;
}
