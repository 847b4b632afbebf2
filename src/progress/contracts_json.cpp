/*
 * Turns the authored contract files and the handler's settings into catalogue records, refusing
 * faulty content with an error that names the place. readContracts works in two passes: the first
 * creates an empty record for each id, the second fills the records and resolves their links, and
 * a last search refuses chains that loop. readContractRules looks contracts up in the catalogue,
 * so it has to run after readContracts, and both need the levels and regions in place.
 */
#include "progress/contracts_json.h"

#include <map>
#include <set>
#include <vector>

#include "progress/catalogue_fields.h"
#include "progress/content_catalogue.h"

namespace {
using namespace catalogue_json;
using Json = nlohmann::json;
using Category = Contract::Category;

// Ties an empty record to the JSON that will fill it in the second pass. Both pointers are
// borrowed: the catalogue must keep a contract's address while more are added, and the parsed
// files must stay where they are.
struct PendingContract {
  Contract* contract;
  std::string file;
  std::string path;  // "contracts[2]"
  const Json* json;
};

// The goal fields each category reads; any other one is a slip of the author.
std::vector<const char*> goalFields(Category category) {
  switch (category) {
    case Category::completeLevel: return {"category", "targetLevel"};
    case Category::improveLevelRating: return {"category", "targetLevel", "ratingTarget"};
    case Category::reachPassengers:
    case Category::reachCoins: return {"category", "countTarget"};
    case Category::completeRegion: return {"category", "targetRegion"};
    // Not reached from readGoal, which refuses the daily category before it asks for the fields.
    case Category::completeLevelDaily: break;
  }
  return {"category"};
}

// Relies on check throwing: the category is dereferenced right after it is tested. The category
// also has to be known first, because it decides which other fields are allowed and read.
Contract::Goal readGoal(const JsonField& f, const ContentCatalogue& c) {
  Contract::Goal goal;
  std::string name = f["category"].asString();
  std::optional<Category> category = Contract::categoryFromName(name);
  f["category"].check(category.has_value(), "unknown category `" + name +
                                                 "` (completeLevel, improveLevelRating, reachPassengers, "
                                                 "completeRegion, reachCoins)");
  f["category"].check(*category != Category::completeLevelDaily, "the daily contract is made by the game, not authored");
  goal.category = *category;
  std::vector<const char*> allowed = goalFields(goal.category);
  // Refuses fields that would otherwise be ignored without a word, such as a countTarget on a
  // completeLevel goal.
  for (const std::string& key : f.keys()) {
    bool used = std::any_of(allowed.begin(), allowed.end(), [&](const char* field) { return key == field; });
    if (!used) f[key].fail("is not used by a " + name + " contract");
  }
  auto level = [&c](const std::string& id) { return c.findLevel(id); };
  auto region = [&c](const std::string& id) { return c.findRegion(id); };
  switch (goal.category) {
    case Category::improveLevelRating:
      goal.ratingTarget = readRating(f["ratingTarget"]);
      f["ratingTarget"].check(goal.ratingTarget != LevelRating::none, "must be a rating of at least hat1");
      // A rating goal needs a level as well, so it goes on to read targetLevel.
      [[fallthrough]];
    case Category::completeLevel:
      goal.targetLevel = reference<LevelInfo>(f["targetLevel"], "level", level);
      break;
    case Category::reachPassengers:
    case Category::reachCoins:
      goal.countTarget = f["countTarget"].asInt();
      // The card's progress is the count reached divided by this.
      f["countTarget"].check(goal.countTarget > 0, "must be more than 0, not " + std::to_string(goal.countTarget));
      break;
    case Category::completeRegion:
      // The region's level list must already be filled, since the check below looks at it as it
      // stands now.
      goal.targetRegion = reference<WorldInfo>(f["targetRegion"], "region", region);
      // The card's progress is the levels completed divided by the region's levels.
      f["targetRegion"].check(!goal.targetRegion->levels.empty(),
                              "region `" + goal.targetRegion->regionId + "` has no levels");
      break;
    case Category::completeLevelDaily: break;
  }
  return goal;
}

// The pictures of the icon sheet by name: a contract's icon must be one of them.
std::set<std::string> iconNames() {
  // Parses the sheet on each call, so the callers fetch the set once and reuse it for all their
  // entries.
  const std::string file = "ui/icons.json";
  Json json = JsonField::parseFile(file);
  std::set<std::string> names;
  for (const JsonField& sprite : JsonField(json, file, "")["sprites"].items()) names.insert(sprite["name"].asString());
  return names;
}

std::string readIcon(const JsonField& field, const std::set<std::string>& names) {
  std::string icon = field.asString();
  field.check(names.count(icon) > 0, "no picture `" + icon + "` in ui/icons.json");
  return icon;
}

// The walk of the chains recurses through completed contracts: a chain that comes back to itself never ends.
void refuseLoops(const std::vector<PendingContract>& pending) {
  // Depth-first search over nextContracts. If A leads to B and B back to A, visiting B meets A
  // still on the path, and the error names the entry in B that closes the loop.
  std::map<const Contract*, const PendingContract*> byContract;
  for (const PendingContract& p : pending) byContract[p.contract] = &p;
  // onPath means the visit has begun but not returned; done means that everything behind the
  // contract was searched without finding a loop. The difference lets two branches join: with A to
  // B to D and A to C to D, D is done when C meets it. The enumerator unseen must stay first,
  // because marks[next] creates missing entries with the value 0.
  enum class Mark { unseen, onPath, done };
  std::map<const Contract*, Mark> marks;
  std::function<void(const Contract*)> visit = [&](const Contract* contract) {
    marks[contract] = Mark::onPath;
    // Throws std::out_of_range for a contract that is not in pending, so whatever a chain links to
    // must come from the files read in this call.
    const PendingContract& p = *byContract.at(contract);
    for (size_t i = 0; i < contract->nextContracts.size(); ++i) {
      const Contract* next = contract->nextContracts[i];
      if (!next) continue;
      if (marks[next] == Mark::onPath)
        throw ContentError(p.file, p.path + ".nextContracts[" + std::to_string(i) + "]",
                           "leads back to `" + next->contractId + "`: a chain must not loop");
      if (marks[next] == Mark::unseen) visit(next);
    }
    marks[contract] = Mark::done;
  };
  // Each contract is tried as a start, because a loop need not be reachable from the first one.
  for (const PendingContract& p : pending)
    if (marks[p.contract] == Mark::unseen) visit(p.contract);
}
}  // namespace

void readContracts(ContentCatalogue& c) {
  // Every file first, so that nextContracts may name a contract of any chain.
  std::vector<std::pair<std::string, Json>> files;
  // The list has to be complete before the next loop takes addresses inside it: growing the vector
  // later could move the parsed files and leave PendingContract::json dangling.
  for (const std::string& file : content::list("contracts", ".json")) files.emplace_back(file, JsonField::parseFile(file));
  std::vector<PendingContract> pending;
  std::map<std::string, std::string> fileOfId;
  for (const auto& [file, json] : files) {
    JsonField f(json, file, "");
    onlyFields(f, {"contracts"});
    for (const JsonField& entry : f["contracts"].items()) {
      onlyFields(entry, {"contractId", "points", "completedContractsRequired", "goal", "nextContracts", "icon"});
      std::string id = entry["contractId"].asString();
      entry["contractId"].check(!id.empty(), "must not be empty");
      // emplace leaves an existing entry alone, so on a repeated id at->second still names the
      // file that used it first. Ids are unique across all chains, not just within one file.
      auto [at, isNew] = fileOfId.emplace(id, file);
      entry["contractId"].check(isNew, "`" + id + "` is also a contract of " + at->second);
      pending.push_back({&c.addContract(id), file, entry.path(), &entry.json()});
    }
  }
  auto contract = [&c](const std::string& id) { return c.findContract(id); };
  std::set<std::string> icons = iconNames();
  // Every id has its record by now, so a link may point forwards or into another file.
  for (PendingContract& p : pending) {
    JsonField f(*p.json, p.file, p.path);
    Contract& record = *p.contract;
    record.points = intInRange(f["points"], 0, 1000000000);
    // 0 and 1 act alike: the walk in ContractsHandler counts arrivals only for values above 1.
    record.completedContractsRequired = optionalInt(f, "completedContractsRequired", 0, 0, 1000);
    record.goal = readGoal(f["goal"], c);
    if (f.has("icon")) record.icon = readIcon(f["icon"], icons);
    if (!f.has("nextContracts")) continue;
    for (const JsonField& next : f["nextContracts"].items()) {
      if (next.json().is_null()) {
        record.nextContracts.push_back(nullptr);  // an authored gap; the walk skips it
        continue;
      }
      record.nextContracts.push_back(reference<Contract>(next, "contract", contract));
    }
  }
  // Has to wait until the links of all records are filled; a search during the pass would miss
  // loops closed by a later entry.
  refuseLoops(pending);
}

void readContractRules(ContentCatalogue& c) {
  const std::string file = "contracts_handler.json";
  Json json = JsonField::parseFile(file);
  JsonField f(json, file, "");
  onlyFields(f, {"unlocksProgressionContractsLevel", "unlocksExtraContractsLevel", "unlocksAirportContract",
                 "initialProgressionContract", "initialStatsContract", "categoryIcons", "dailyLevelSelection"});
  auto level = [&c](const std::string& id) { return c.findLevel(id); };
  auto contract = [&c](const std::string& id) { return c.findContract(id); };
  ContentCatalogue::ContractRules& rules = c.contractRules;
  rules.unlocksProgressionContractsLevel = reference<LevelInfo>(f["unlocksProgressionContractsLevel"], "level", level);
  // May be left out, as may initialStatsContract below: without this level the daily contract is
  // offered from the start, and without that contract there is no statistics chain.
  rules.unlocksExtraContractsLevel = optionalReference<LevelInfo>(f, "unlocksExtraContractsLevel", "level", level);
  rules.unlocksAirportContract = reference<Contract>(f["unlocksAirportContract"], "contract", contract);
  rules.initialProgressionContract = reference<Contract>(f["initialProgressionContract"], "contract", contract);
  rules.initialStatsContract = optionalReference<Contract>(f, "initialStatsContract", "contract", contract);

  std::set<Category> withIcon;
  std::set<std::string> icons = iconNames();
  for (const JsonField& entry : f["categoryIcons"].items()) {
    onlyFields(entry, {"category", "icon"});
    std::string name = entry["category"].asString();
    std::optional<Category> category = Contract::categoryFromName(name);
    entry["category"].check(category.has_value(), "unknown category `" + name + "`");
    // insert reports false for a category seen before, which catches a second icon;
    // iconForCategory would only ever return the first.
    entry["category"].check(withIcon.insert(*category).second, "`" + name + "` has an icon already");
    rules.categoryIcons.push_back({readIcon(entry["icon"], icons), *category});
  }
  // The daily category needs an icon too, although no authored goal may use it. A new category has
  // to be added to this list, or its missing icon would surface only when iconForCategory throws
  // in the game.
  for (Category category : {Category::completeLevel, Category::improveLevelRating, Category::reachPassengers,
                            Category::completeRegion, Category::reachCoins, Category::completeLevelDaily})
    f["categoryIcons"].check(withIcon.count(category) > 0, "no icon for category " + Contract::categoryName(category));

  JsonField daily = f["dailyLevelSelection"];
  onlyFields(daily, {"excludedLevels"});
  for (const JsonField& entry : daily["excludedLevels"].items())
    rules.excludedDailyLevels.push_back(reference<LevelInfo>(entry, "level", level));
  // Counted level by level instead of subtracting the list sizes, so an exclusion written twice
  // counts once: 5 levels with one of them excluded twice leave 4.
  size_t valid = 0;
  for (const auto& candidate : c.levels)
    if (std::find(rules.excludedDailyLevels.begin(), rules.excludedDailyLevels.end(), candidate.get()) ==
        rules.excludedDailyLevels.end())
      ++valid;
  // The daily level is a draw modulo the number of levels left.
  daily["excludedLevels"].check(valid > 0, "leaves no level to be the daily level");
}
