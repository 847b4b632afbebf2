/*
 * Builds a level from its JSON members, rejecting unknown names first and then checking values as
 * they are read. Members read with a default may be left out; levelId and sceneName are read
 * without one.
 */
#include "progress/level_info_json.h"

#include "progress/catalogue_fields.h"

using namespace catalogue_json;

std::unique_ptr<LevelInfo> readLevelInfo(const JsonField& f) {
  const std::string& file = f.file();
  onlyFields(f, {"levelId", "levelNumber", "included", "timeAvailable", "passengerGoal", "propelHatTimeLeft",
                 "levelName", "dependencies", "sceneName", "loseOnTimeout", "showCreditsOnWin"});
  auto level = std::make_unique<LevelInfo>();
  checkIdMatchesFile(f["levelId"], file);
  level->levelId = f["levelId"].asString();
  level->levelNumber = optionalInt(f, "levelNumber", 0, 0, 9999);
  level->included = f.getBool("included", true);
  level->timeAvailable = f.getFloat("timeAvailable", 150);
  // Checked only when the member is present: the default of 150 passes anyway.
  if (f.has("timeAvailable")) f["timeAvailable"].check(level->timeAvailable > 0, "must be more than 0 seconds");
  level->passengerGoal = optionalInt(f, "passengerGoal", 100, 1, 1000000);
  level->propelHatTimeLeft = optionalInt(f, "propelHatTimeLeft", 30, 0, 1000000);
  level->levelName = f.getString("levelName", "New level");
  level->sceneName = f["sceneName"].asString();
  f["sceneName"].check(!level->sceneName.empty(), "must not be empty");
  level->loseOnTimeout = f.getBool("loseOnTimeout", false);
  level->showCreditsOnWin = f.getBool("showCreditsOnWin", false);
  // Called for its check alone; the result is dropped and the returned level's dependencies are
  // still empty, for the caller to fill.
  if (f.has("dependencies")) f["dependencies"].items();  // must be an array; resolved once all levels exist
  return level;
}
