/*
 * Converts ratings to names and back, with the switch as the only list of spellings.
 */
#include "progress/level_rating.h"

const char* LevelRatingMethods::name(LevelRating rating) {
  switch (rating) {
    case LevelRating::none: return "none";
    case LevelRating::hat1: return "hat1";
    case LevelRating::hat2: return "hat2";
    case LevelRating::hat3: return "hat3";
    case LevelRating::hat4: return "hat4";
  }
  return "unknown";
}

std::optional<LevelRating> LevelRatingMethods::fromName(const std::string& name) {
  // Tries each value through name, so a rating added above 4 needs this bound raised too.
  for (int value = 0; value <= 4; ++value) {
    auto rating = static_cast<LevelRating>(value);
    if (name == LevelRatingMethods::name(rating)) return rating;
  }
  return std::nullopt;
}
