#pragma once
// The hat rating of a level: none (not completed) to hat4 (three hats and the propeller). Stored as a 32-bit
// integer; ratings compare as integers, higher is better. A level shows at most three stars.
#include <cstdint>
#include <optional>
#include <string>

enum class LevelRating : int32_t { none = 0, hat1 = 1, hat2 = 2, hat3 = 3, hat4 = 4 };

class LevelRatingMethods {
 public:
  // min when rating < min, max when max < rating, else rating.
  static LevelRating clamp(LevelRating rating, LevelRating min, LevelRating max) {
    if (rating < min) return min;
    if (max < rating) return max;
    return rating;
  }
  static const char* name(LevelRating rating);
  // "none", "hat1" … "hat4"; no value for anything else.
  static std::optional<LevelRating> fromName(const std::string& name);
};
