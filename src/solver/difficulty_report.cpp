/*
 * Builds the catalogue's difficulty rows and prints them as a table. difficultyRows checks each
 * level's solution again with default run settings, then ranks in a second pass, because a rank
 * needs the other levels' results. difficultyTable takes finished rows and works out the suggested
 * threshold and the percentage while printing. A row without a proven check keeps rank 0 and gets
 * a short line instead of figures.
 */
#include "solver/difficulty_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "progress/content_catalogue.h"

// 47 seconds to spare halve to 23.5, which holds 4 whole fives, so the result is 20. Less than 10
// seconds gives 0, and so does a negative input.
int DifficultyRow::suggestedPropellerThreshold(double secondsToSpare) {
  return std::max(0, static_cast<int>(std::floor(secondsToSpare / 2 / 5)) * 5);
}

std::vector<DifficultyRow> difficultyRows(std::shared_ptr<const ContentCatalogue> catalogue) {
  std::map<const LevelInfo*, std::string> regionOf;
  for (const auto& region : catalogue->regions)
    for (const WorldInfo::LevelEntry& entry : region->levels) regionOf[entry.level] = region->regionName;
  std::vector<DifficultyRow> rows;
  for (const auto& level : catalogue->levels) {
    DifficultyRow row;
    row.levelId = level->levelId;
    // Indexing yields an empty name for a level that no region lists, so such levels are ranked
    // among themselves.
    row.region = regionOf[level.get()];
    row.propellerThreshold = level->propelHatTimeLeft;
    row.check = checkSolution(*LevelSource::fromCatalogue(level->levelId, catalogue), RunSettings{});
    rows.push_back(std::move(row));
  }
  for (DifficultyRow& row : rows) {
    if (!row.check.isProven()) continue;
    // Counts up from 1 for each proven level of the region with strictly more seconds left: 40,
    // 30, 30 and 20 rank 1, 2, 2 and 4.
    row.rankInRegion = 1;
    for (const DifficultyRow& other : rows)
      if (&other != &row && other.check.isProven() && other.region == row.region &&
          other.check.replayed.secondsLeft > row.check.replayed.secondsLeft)
        ++row.rankInRegion;
  }
  return rows;
}

std::string difficultyTable(const std::vector<DifficultyRow>& rows) {
  std::string table;
  char line[256];
  std::snprintf(line, sizeof line, "%-12s %-16s %8s %5s %10s %9s %8s %12s %5s\n", "level", "region", "to spare", "hats",
                "propeller", "suggested", "flights", "alternative", "rank");
  table += line;
  for (const DifficultyRow& row : rows) {
    std::string region = row.region.empty() ? "-" : row.region.substr(0, 16);
    if (!row.check.isProven()) {
      std::snprintf(line, sizeof line, "%-12s %-16s no proof: %s\n", row.levelId.c_str(), region.c_str(),
                    row.check.holds() ? "a scripted level, whose proof is made by hand" : row.check.fault.c_str());
      table += line;
      continue;
    }
    const Outcome& o = row.check.replayed;
    const Solution& s = *row.check.solution;
    std::string propeller = std::to_string(row.propellerThreshold) + (o.propellerHat ? " s ok" : " s no");
    std::string flights = s.flights >= 0 ? std::to_string(s.flights) : "by hand";
    // Integer division rounds down: 7 of 9 flights prints 77%. The test on flights also keeps the
    // division from meeting zero.
    std::string alternative = s.withAlternative >= 0 && s.flights > 0
                                  ? std::to_string(s.withAlternative) + " (" +
                                        std::to_string(100 * s.withAlternative / s.flights) + "%)"
                                  : "-";
    std::snprintf(line, sizeof line, "%-12s %-16s %7.2fs %5d %10s %8ds %8s %12s %5d\n", row.levelId.c_str(),
                  region.c_str(), o.secondsLeft, o.hatsWithPropeller(), propeller.c_str(),
                  DifficultyRow::suggestedPropellerThreshold(o.secondsLeft), flights.c_str(), alternative.c_str(),
                  row.rankInRegion);
    table += line;
  }
  return table;
}
