/*
 * Scores the points in one pass: distances 3 and 2 with weight 1 score 3 + 3 = 6 and 2 + 5 = 7, so
 * the first wins although the second is nearer.
 */
#include "routes/list_methods.h"

int ListMethods::closestPointIndex(const std::vector<Vec3>& list, Vec3 to, float totalDistanceWeight) {
  int best = -1;
  float bestScore = 0;
  float runningSum = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    float d = math::distance(list[i], to);
    runningSum += d;
    float score = d + runningSum * totalDistanceWeight;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}
