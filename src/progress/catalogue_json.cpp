// Loading the progress content from JSON under content/: every fault names the file, the field and the cause,
// and nothing half-loads (the catalogue is built aside and handed out only when all of it is sound).
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "progress/catalogue_fields.h"
#include "progress/content_catalogue.h"
#include "progress/contracts_json.h"
#include "progress/level_info_json.h"

namespace {
using Json = nlohmann::json;
using namespace catalogue_json;

// A level whose dependencies are still to be read. They may name levels from files parsed later,
// so the JSON is kept until every level is in the catalogue. The pointer does not own the level.
struct PendingLevel {
  LevelInfo* level;
  std::string file;
  Json json;
};

// Fills one catalogue, which must outlive it. Later steps look up what earlier ones stored, and
// two member lists carry over what cannot be settled while its own file is being read.
class Loader {
 public:
  explicit Loader(ContentCatalogue& catalogue) : c_(catalogue) {}

  // The order matters. Regions give the levels their order, and dependencies are looked up among
  // the ordered levels. Airport levels come after the airplanes because they check each airplane's
  // levelRequired. The default save comes last because it refers to levels, regions, airplanes,
  // contracts and the highest airport level.
  void loadAll() {
    std::vector<std::unique_ptr<LevelInfo>> levels = readLevels();
    readRegions(levels);
    orderLevels(levels);
    resolveDependencies();
    readAirplanes();
    readAirportLevels();
    readHandlerSettings();
    readContracts(c_);
    readContractRules(c_);
    readDefaultSave();
  }

 private:
  // Searches the catalogue's levels, which stay empty until orderLevels has run. Before that, use
  // the local list as readRegions does.
  std::function<const LevelInfo*(const std::string&)> findLevel() {
    return [this](const std::string& id) { return c_.findLevel(id); };
  }
  std::function<const WorldInfo*(const std::string&)> findRegion() {
    return [this](const std::string& id) { return c_.findRegion(id); };
  }
  std::function<const AirplaneInfo*(const std::string&)> findAirplane() {
    return [this](const std::string& id) { return c_.findAirplane(id); };
  }
  std::function<const Contract*(const std::string&)> findContract() {
    return [this](const std::string& id) { return c_.findContract(id); };
  }

  std::vector<std::unique_ptr<LevelInfo>> readLevels() {
    std::vector<std::unique_ptr<LevelInfo>> levels;
    std::vector<std::string> files = content::list("levels", ".json");
    if (files.empty()) throw ContentError("levels", "", "holds no level");
    for (const std::string& file : files) {
      Json json = JsonField::parseFile(file);
      std::unique_ptr<LevelInfo> level = readLevelInfo(JsonField(json, file, ""));
      // The address is taken before the unique_ptr moves away on the next line. Moving the owner
      // does not move the level, so the pointer stays good here and later, when orderLevels moves
      // it again.
      pending_.push_back({level.get(), file, std::move(json)});
      levels.push_back(std::move(level));
    }
    return levels;
  }

  // Works in two passes: the first creates every region in list order, the second reads their
  // fields. A region can therefore depend on one that is listed after it.
  void readRegions(const std::vector<std::unique_ptr<LevelInfo>>& levels) {
    const std::string listFile = "regions.json";
    Json list = JsonField::parseFile(listFile);
    JsonField order(list, listFile, "");
    onlyFields(order, {"regions"});
    std::set<std::string> listed;
    std::vector<std::pair<WorldInfo*, Json>> regionJson;
    for (const JsonField& entry : order["regions"].items()) {
      std::string id = entry.asString();
      // insert reports false in second when the id was already there, so one call both records the
      // id and finds the repeat.
      entry.check(listed.insert(id).second, "region `" + id + "` is listed twice");
      std::string file = "regions/" + id + ".json";
      entry.check(content::exists(file), "no file " + file);
      WorldInfo& region = c_.addRegion(id);
      // Each region is allocated on its own, so this address holds while later calls to addRegion
      // grow the vector.
      regionJson.emplace_back(&region, JsonField::parseFile(file));
    }
    // The check in the other direction: a region file missing from the list would otherwise be
    // left out of the game without a word.
    for (const std::string& file : content::list("regions", ".json"))
      if (!listed.count(stem(file))) throw ContentError(file, "", "is not listed in regions.json");

    // The levels are not in the catalogue yet, so findLevel would find none of them; this searches
    // the list still held by loadAll.
    auto levelById = [&levels](const std::string& id) -> const LevelInfo* {
      for (const auto& level : levels)
        if (level->levelId == id) return level.get();
      return nullptr;
    };
    std::function<const LevelInfo*(const std::string&)> findLoadedLevel = levelById;
    for (auto& [region, json] : regionJson) {
      std::string file = "regions/" + region->regionId + ".json";
      JsonField f(json, file, "");
      onlyFields(f, {"regionName", "dependentRegion", "regionId", "difficulty", "dependentRegions",
                     "numberOfDependentRegionsNeeded", "levels"});
      checkIdMatchesFile(f["regionId"], file);
      region->regionName = f["regionName"].asString();
      std::string difficulty = f["difficulty"].asString();
      auto parsed = WorldInfo::difficultyFromName(difficulty);
      f["difficulty"].check(parsed.has_value(), "unknown difficulty `" + difficulty + "` (easy, advanced, difficult, hardcore)");
      region->difficulty = *parsed;
      region->dependentRegion = optionalReference<WorldInfo>(f, "dependentRegion", "region", findRegion());
      if (f.has("dependentRegions") && !f["dependentRegions"].json().is_null()) {
        for (const JsonField& entry : f["dependentRegions"].items())
          region->dependentRegions.push_back(reference<WorldInfo>(entry, "region", findRegion()));
      }
      // With a list of regions the number must lie between 1 and the list's length, so three
      // regions allow 1 to 3. Without a list only 0 is accepted, since there is nothing to count.
      if (!region->dependentRegions.empty()) {
        region->numberOfDependentRegionsNeeded =
            intInRange(f["numberOfDependentRegionsNeeded"], 1, static_cast<int>(region->dependentRegions.size()));
      } else {
        region->numberOfDependentRegionsNeeded = optionalInt(f, "numberOfDependentRegionsNeeded", 0, 0, 0);
      }
      // refuseRegionsThatCanNeverOpen looks at waiting as a whole; checking here first gives a
      // region that names itself the plainer message.
      for (const WorldInfo* other : region->dependentRegions)
        f["dependentRegions"].check(other != region, "a region cannot depend on itself");
      f.check(region->dependentRegion != region, "dependentRegion: a region cannot depend on itself");
      // Starts afresh for each region, so a repeat is refused only within one region. Two regions
      // may share a level, and orderLevels allows for that.
      std::set<const LevelInfo*> seen;
      for (const JsonField& entry : f["levels"].items()) {
        const LevelInfo* level = reference<LevelInfo>(entry, "level", findLoadedLevel);
        entry.check(seen.insert(level).second, "level `" + level->levelId + "` is listed twice");
        region->levels.push_back({level});
      }
    }
    refuseRegionsThatCanNeverOpen();
  }

  // A region opens once its one region is completed, or enough of its several: grow the set of regions that can
  // ever open from those waiting on nothing; any region left out waits, through others, on itself.
  void refuseRegionsThatCanNeverOpen() {
    // Only ever grows, which is what makes the loop below end.
    std::set<const WorldInfo*> canOpen;
    auto opens = [&canOpen](const WorldInfo& region) {
      if (!region.dependentRegions.empty()) {
        // Counts the listed regions already known to open. With two listed and one needed, a
        // single hit is enough. A list that is not empty decides alone; dependentRegion is then
        // not looked at.
        int ready = 0;
        for (const WorldInfo* other : region.dependentRegions) ready += canOpen.count(other) ? 1 : 0;
        return ready >= std::max(1, region.numberOfDependentRegionsNeeded);
      }
      // A region that waits on nothing opens at once and gives the search its starting points.
      return !region.dependentRegion || canOpen.count(region.dependentRegion) > 0;
    };
    // Repeats until a whole pass adds nothing, because a region may stand before the one it waits
    // on. For the order C, B, A, where C waits on B and B on A, the passes add A, then B, then C,
    // and a fourth finds nothing new.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& region : c_.regions)
        if (!canOpen.count(region.get()) && opens(*region)) grew = canOpen.insert(region.get()).second;
    }
    // Reports the first region left out in map order, and names whichever of the two fields it
    // waits through.
    for (const auto& region : c_.regions)
      if (!canOpen.count(region.get()))
        throw ContentError("regions/" + region->regionId + ".json",
                           region->dependentRegions.empty() ? "dependentRegion" : "dependentRegions",
                           "waits on regions that wait on it in turn, so it can never open");
  }

  // Catalogue order: the regions' levels in region order, then the levels of no region by file name.
  void orderLevels(std::vector<std::unique_ptr<LevelInfo>>& levels) {
    // The order is worked out with plain pointers first and ownership moves afterwards, so the
    // search never meets a level that has already been moved.
    std::vector<const LevelInfo*> order;
    // A level in several regions keeps its first place. Regions [b, a] and [a, c] with a loose
    // level d give b, a, c, d. Dropping repeats is essential, since each level can be moved into
    // the catalogue only once.
    for (const auto& region : c_.regions)
      for (const auto& entry : region->levels)
        if (std::find(order.begin(), order.end(), entry.level) == order.end()) order.push_back(entry.level);
    for (const auto& level : levels)
      if (std::find(order.begin(), order.end(), level.get()) == order.end()) order.push_back(level.get());
    for (const LevelInfo* wanted : order) {
      // Every wanted pointer came from this list and occurs once, so the search always finds it.
      // Slots already emptied hold null and cannot match. Afterwards the caller's list holds
      // nothing but nulls.
      auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.get() == wanted; });
      c_.levels.push_back(std::move(*it));
    }
  }

  // Needs orderLevels to have run, as findLevel searches the catalogue. The circle check waits
  // until all levels have their dependencies, because a circle can run through several files.
  void resolveDependencies() {
    for (PendingLevel& pending : pending_) {
      JsonField f(pending.json, pending.file, "");
      if (!f.has("dependencies")) continue;
      for (const JsonField& entry : f["dependencies"].items()) {
        if (entry.json().is_null()) {
          pending.level->dependencies.push_back(nullptr);  // authored gaps are skipped by the rules
          continue;
        }
        const LevelInfo* dependency = reference<LevelInfo>(entry, "level", findLevel());
        // Caught here rather than as a circle of one, so that the message points at the entry
        // itself.
        entry.check(dependency != pending.level, "a level cannot depend on itself");
        pending.level->dependencies.push_back(dependency);
      }
    }
    refuseDependencyCircles();
  }

  // Levels that wait for each other in a circle can never open: "1-1 → 1-3 → 1-2 → 1-1".
  void refuseDependencyCircles() {
    // unvisited must stay first: looking up a level that is not in the map yet creates its mark
    // with the value zero, which has to mean unvisited.
    enum class Mark { unvisited, onPath, done };
    std::map<const LevelInfo*, Mark> marks;
    std::vector<const LevelInfo*> path;
    // Walks depth first through the dependencies. path holds the chain from the starting level
    // down to the current one, and a level is marked onPath exactly while it stands in that chain.
    // It is a std::function so that the lambda can call itself.
    std::function<void(const LevelInfo*)> visit = [&](const LevelInfo* level) {
      marks[level] = Mark::onPath;
      path.push_back(level);
      for (const LevelInfo* dependency : level->dependencies) {
        if (!dependency) continue;
        Mark mark = marks[dependency];
        // Meeting a level that is still on the path closes a circle. Only the part from that level
        // onwards belongs to it: with the path 1-2, 1-1, 1-3 and 1-3 depending on 1-1, the message
        // reads 1-1 → 1-3 → 1-1 and leaves out 1-2.
        if (mark == Mark::onPath) {
          std::string circle;
          for (auto it = std::find(path.begin(), path.end(), dependency); it != path.end(); ++it)
            circle += (*it)->levelId + " \u2192 ";
          throw ContentError("levels/" + dependency->levelId + ".json", "dependencies",
                             "the levels depend on each other in a circle (" + circle + dependency->levelId +
                                 "), so none of them can ever open");
        }
        // A level marked done has had everything below it searched without finding a circle, so it
        // is not walked again, however many levels depend on it.
        if (mark == Mark::unvisited) visit(dependency);
      }
      path.pop_back();
      marks[level] = Mark::done;
    };
    // Starts from every level, since a circle may not be reachable from the first one.
    for (const PendingLevel& pending : pending_)
      if (marks[pending.level] == Mark::unvisited) visit(pending.level);
  }

  // Creates the airplanes in the order of the file list. Apart from the id and speed, each field
  // has a fallback for when the file leaves it out.
  void readAirplanes() {
    std::vector<std::string> files = content::list("airplanes", ".json");
    for (const std::string& file : files) {
      Json json = JsonField::parseFile(file);
      JsonField f(json, file, "");
      onlyFields(f, {"airplaneId", "airplaneName", "airplaneClass", "speed", "capacity", "revenue", "levelRequired",
                     "price", "modelName"});
      checkIdMatchesFile(f["airplaneId"], file);
      std::string className = f.getString("airplaneClass", "light");
      auto airplaneClass = AirplaneInfo::classFromName(className);
      // Reached only when the file names a class itself, because the fallback "light" always
      // converts.
      if (!airplaneClass) f["airplaneClass"].fail("unknown class `" + className + "` (light, heavy)");
      AirplaneInfo& airplane = c_.addAirplane(f["airplaneId"].asString(), *airplaneClass);
      airplane.airplaneName = f.getString("airplaneName", "New airplane");
      airplane.speed = intInRange(f["speed"], 1, 100);
      airplane.capacity = optionalInt(f, "capacity", 0, 0, 1000);
      airplane.revenue = optionalInt(f, "revenue", 0, 0, 1000000);
      airplane.levelRequired = optionalInt(f, "levelRequired", 0, 0, 1000);
      airplane.price = optionalInt(f, "price", 0, 0, 1000000000);
      // Without a modelName the airplane's id serves as the name of its template.
      airplane.modelName = f.getString("modelName", airplane.airplaneId);
      // The highest airport level is not known yet, so readAirportLevels checks levelRequired
      // later; the file name is kept for its message.
      levelRequiredFiles_.emplace_back(&airplane, file);
    }
  }

  // Reads the points needed for each step up, then makes the check on the airplanes that
  // readAirplanes had to put off.
  void readAirportLevels() {
    const std::string file = "airport_levels.json";
    Json json = JsonField::parseFile(file);
    JsonField f(json, file, "");
    onlyFields(f, {"maxAirportLevel", "airportLevels"});
    for (const JsonField& entry : f["airportLevels"].items()) {
      onlyFields(entry, {"pointsRequired"});
      c_.airportPointsRequired.push_back(intInRange(entry["pointsRequired"], 1, 1000000000));
    }
    // Entries are the steps between levels, and levels start at 1, so three entries lead from
    // level 1 to level 4.
    int levels = static_cast<int>(c_.airportPointsRequired.size()) + 1;
    c_.maxAirportLevel = f["maxAirportLevel"].asInt();
    // Authored apart, but a disagreement would leave bars and levels out of step.
    f["maxAirportLevel"].check(c_.maxAirportLevel == levels,
                               "must be the number of airportLevels entries plus 1 (" + std::to_string(levels) + ")");
    // An airplane that asks for more than the highest level could never be bought. Asking for
    // exactly the highest level is accepted.
    for (const auto& [airplane, airplaneFile] : levelRequiredFiles_) {
      if (airplane->levelRequired > c_.maxAirportLevel)
        throw ContentError(airplaneFile, "levelRequired",
                           "is above the highest airport level (" + std::to_string(c_.maxAirportLevel) + ")");
    }
  }

  // Every one of these references is compulsory: an unknown id is refused by reference, so the
  // class checks can follow the pointers directly.
  void readHandlerSettings() {
    const std::string file = "save_game_handler.json";
    Json json = JsonField::parseFile(file);
    JsonField f(json, file, "");
    onlyFields(f, {"unlocksPropelhatLevel", "defaultLightAirplane", "defaultHeavyAirplane"});
    c_.unlocksPropelhatLevel = reference<LevelInfo>(f["unlocksPropelhatLevel"], "level", findLevel());
    c_.defaultLightAirplane = reference<AirplaneInfo>(f["defaultLightAirplane"], "airplane", findAirplane());
    f["defaultLightAirplane"].check(c_.defaultLightAirplane->airplaneClass == AirplaneClass::light, "must be a light airplane");
    c_.defaultHeavyAirplane = reference<AirplaneInfo>(f["defaultHeavyAirplane"], "airplane", findAirplane());
    f["defaultHeavyAirplane"].check(c_.defaultHeavyAirplane->airplaneClass == AirplaneClass::heavy, "must be a heavy airplane");
  }

  // Each part may be 0, so a file can hold a date of all zeros as well as a real one.
  Date readDate(const JsonField& f) {
    onlyFields(f, {"day", "month", "year"});
    return {intInRange(f["day"], 0, 31), intInRange(f["month"], 0, 12), intInRange(f["year"], 0, 9999)};
  }

  // Fills a local save game and hands it to the catalogue at the end. The values a new SaveGame
  // starts with are the fallbacks, so a field left out of the file keeps the default set in that
  // class.
  void readDefaultSave() {
    const std::string file = "default_save.json";
    Json json = JsonField::parseFile(file);
    JsonField f(json, file, "");
    onlyFields(f, {"filename", "shouldPersist", "fpsSetting", "focusedRegion", "coins", "difficultyTimescale",
                   "soundsEnabled", "musicEnabled", "colorblindModeEnabled", "orientationLock",
                   "didShowDifficultyExplanation", "didShowPropelhatExplanation", "language", "buildNumber",
                   "completedLevels", "recentlyCompletedLevel", "recentlyCompletedLevelRatingBefore",
                   "unlockedAirplanes", "selectedLightAirplane", "selectedHeavyAirplane", "completedContracts",
                   "lastFulfilledDailyContract", "lastCompletedDailyContract", "airportName", "airportLevel",
                   "airportPoints", "airportLevelAnimated", "passengersTransported", "upgradeXmasWorldDisplayed",
                   "upgradeWinterMetroWorldDisplayed", "upgradeArmyWorldDisplayed", "upgradeDidMigrateTo12Contracts",
                   "upgradeDidUnlockBadges"});
    SaveGame s;
    s.filename = f.getString("filename", s.filename);
    if (f.has("filename")) {
      // The name is joined to the data folder: it must stay a plain file name inside it.
      const std::string& name = s.filename;
      // The length of 3 is given because the set ends in a zero character; without it the string
      // would stop there and a name containing that character would pass.
      f["filename"].check(!name.empty() && name != "." && name != ".." &&
                              name.find_first_of(std::string("/\\\0", 3)) == std::string::npos,
                          "must be a plain file name");
    }
    s.shouldPersist = f.getBool("shouldPersist", s.shouldPersist);
    if (f.has("fpsSetting")) {
      int fps = f["fpsSetting"].asInt();
      // Checked before the cast, which would turn any number into an FPSSetting without complaint.
      f["fpsSetting"].check(fps == 30 || fps == 60 || fps == 120, "must be 30, 60 or 120");
      s.fpsSetting = static_cast<FPSSetting>(fps);
    }
    // Absent and null both leave the pointer null, as with the other optional references below.
    s.focusedRegion = optionalReference<WorldInfo>(f, "focusedRegion", "region", findRegion());
    s.coins = optionalInt(f, "coins", s.coins, 0, 1000000000);
    s.difficultyTimescale = f.getFloat("difficultyTimescale", s.difficultyTimescale);
    if (f.has("difficultyTimescale"))
      f["difficultyTimescale"].check(s.difficultyTimescale >= 0.6f && s.difficultyTimescale <= 1.0f, "must be from 0.6 to 1");
    s.soundsEnabled = f.getBool("soundsEnabled", s.soundsEnabled);
    s.musicEnabled = f.getBool("musicEnabled", s.musicEnabled);
    s.colorblindModeEnabled = f.getBool("colorblindModeEnabled", s.colorblindModeEnabled);
    s.orientationLock = f.getBool("orientationLock", s.orientationLock);
    s.didShowDifficultyExplanation = f.getBool("didShowDifficultyExplanation", s.didShowDifficultyExplanation);
    s.didShowPropelhatExplanation = f.getBool("didShowPropelhatExplanation", s.didShowPropelhatExplanation);
    // kLanguageUnknown is itself an accepted value, the highest one.
    s.language = optionalInt(f, "language", s.language, 0, kLanguageUnknown);
    s.buildNumber = f.getInt("buildNumber", s.buildNumber);
    if (f.has("completedLevels")) {
      for (const JsonField& entry : f["completedLevels"].items()) {
        onlyFields(entry, {"level", "rating"});
        // The level must exist in the catalogue, as the save game stores its address rather than
        // its id.
        s.completedLevels.push_back({reference<LevelInfo>(entry["level"], "level", findLevel()), readRating(entry["rating"])});
      }
    }
    s.recentlyCompletedLevel = optionalReference<LevelInfo>(f, "recentlyCompletedLevel", "level", findLevel());
    if (f.has("recentlyCompletedLevelRatingBefore"))
      s.recentlyCompletedLevelRatingBefore = readRating(f["recentlyCompletedLevelRatingBefore"]);
    if (f.has("unlockedAirplanes"))
      for (const JsonField& entry : f["unlockedAirplanes"].items())
        s.unlockedAirplanes.push_back(reference<AirplaneInfo>(entry, "airplane", findAirplane()));
    s.selectedLightAirplane = optionalReference<AirplaneInfo>(f, "selectedLightAirplane", "airplane", findAirplane());
    // The class is checked only when an airplane is chosen; no selection is allowed and stays
    // null. The heavy slot works the same way.
    if (s.selectedLightAirplane)
      f["selectedLightAirplane"].check(s.selectedLightAirplane->airplaneClass == AirplaneClass::light, "must be a light airplane");
    s.selectedHeavyAirplane = optionalReference<AirplaneInfo>(f, "selectedHeavyAirplane", "airplane", findAirplane());
    if (s.selectedHeavyAirplane)
      f["selectedHeavyAirplane"].check(s.selectedHeavyAirplane->airplaneClass == AirplaneClass::heavy, "must be a heavy airplane");
    if (f.has("completedContracts"))
      for (const JsonField& entry : f["completedContracts"].items())
        s.completedContracts.push_back(reference<Contract>(entry, "contract", findContract()));
    if (f.has("lastFulfilledDailyContract")) s.lastFulfilledDailyContract = readDate(f["lastFulfilledDailyContract"]);
    if (f.has("lastCompletedDailyContract")) s.lastCompletedDailyContract = readDate(f["lastCompletedDailyContract"]);
    s.airportName = f.getString("airportName", s.airportName);
    // The upper limit comes from readAirportLevels, one reason this method has to run after it.
    s.airportLevel = optionalInt(f, "airportLevel", s.airportLevel, 0, c_.maxAirportLevel);
    s.airportPoints = optionalInt(f, "airportPoints", s.airportPoints, 0, 1000000000);
    s.airportLevelAnimated = optionalInt(f, "airportLevelAnimated", s.airportLevelAnimated, 0, c_.maxAirportLevel);
    s.passengersTransported = optionalInt(f, "passengersTransported", s.passengersTransported, 0, 1000000000);
    s.upgradeXmasWorldDisplayed = f.getBool("upgradeXmasWorldDisplayed", s.upgradeXmasWorldDisplayed);
    s.upgradeWinterMetroWorldDisplayed = f.getBool("upgradeWinterMetroWorldDisplayed", s.upgradeWinterMetroWorldDisplayed);
    s.upgradeArmyWorldDisplayed = f.getBool("upgradeArmyWorldDisplayed", s.upgradeArmyWorldDisplayed);
    s.upgradeDidMigrateTo12Contracts = f.getBool("upgradeDidMigrateTo12Contracts", s.upgradeDidMigrateTo12Contracts);
    s.upgradeDidUnlockBadges = f.getBool("upgradeDidUnlockBadges", s.upgradeDidUnlockBadges);
    c_.defaultSaveGame = std::move(s);
  }

  // The catalogue being filled; it belongs to load.
  ContentCatalogue& c_;
  // In file order, one entry for each level. Filled by readLevels and used by resolveDependencies
  // and the circle check.
  std::vector<PendingLevel> pending_;
  // Each airplane with the file it came from, kept for the check in readAirportLevels.
  std::vector<std::pair<AirplaneInfo*, std::string>> levelRequiredFiles_;
};
}  // namespace

// The loader lives only for this one statement. If it throws, the partly filled catalogue is
// destroyed with its unique_ptr and the caller receives nothing. On success the records stay where
// they were allocated, so the pointers between them remain good.
std::unique_ptr<ContentCatalogue> ContentCatalogue::load() {
  auto catalogue = std::make_unique<ContentCatalogue>();
  Loader(*catalogue).loadAll();
  return catalogue;
}
