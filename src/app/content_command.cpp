// `skylanes content check` runs every registered content check; `content list` prints the level ids in catalogue
// order, one a line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/content_check.h"
#include "progress/content_catalogue.h"

namespace {
int check() {
  std::vector<content::CheckFailure> failures = content::runChecks();
  for (const content::CheckFailure& failure : failures) std::fprintf(stderr, "skylanes: %s\n", failure.message.c_str());
  if (!failures.empty()) return 1;
  std::string kinds;
  for (const auto& c : content::checks()) kinds += (kinds.empty() ? "" : ", ") + c.name;
  std::printf("content is sound: %s\n", kinds.c_str());
  return 0;
}

int list() {
  try {
    std::unique_ptr<ContentCatalogue> catalogue = ContentCatalogue::load();
    for (const auto& level : catalogue->levels) std::printf("%s\n", level->levelId.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skylanes: %s\n", e.what());
    return 1;
  }
}

int runContentCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "check") return check();
  if (args.size() == 1 && args[0] == "list") return list();
  std::fprintf(stderr, "skylanes: usage: content check | content list\n");
  return 2;
}

CommandRegistration contentCommand("content", runContentCommand);
}  // namespace
