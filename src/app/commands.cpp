/*
 * Keeps a table from subcommand names to handlers, filled by registration objects and read by
 * runCommand.
 */
#include "app/commands.h"

#include <cstdio>
#include <functional>
#include <map>

namespace {
std::map<std::string, CommandHandler>& commands() {
  // Built on first use, so registrations in other files may run in any order.
  static std::map<std::string, CommandHandler> table;
  return table;
}
}  // namespace

CommandRegistration::CommandRegistration(const std::string& name, CommandHandler handler) {
  commands()[name] = std::move(handler);
}

int runCommand(const std::vector<std::string>& args) {
  // `args` must not be empty, since front() needs an element.
  auto it = commands().find(args.front());
  if (it == commands().end()) {
    std::fprintf(stderr, "skylanes: unknown command '%s' (see --help)\n", args.front().c_str());
    return 2;
  }
  return it->second(std::vector<std::string>(args.begin() + 1, args.end()));
}
