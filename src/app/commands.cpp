#include "app/commands.h"

#include <cstdio>
#include <functional>
#include <map>

namespace {
using Command = std::function<int(const std::vector<std::string>&)>;

std::map<std::string, Command>& commands() {
  static std::map<std::string, Command> table;
  return table;
}
}  // namespace

int runCommand(const std::vector<std::string>& args) {
  auto it = commands().find(args.front());
  if (it == commands().end()) {
    std::fprintf(stderr, "skylanes: unknown command '%s' (see --help)\n", args.front().c_str());
    return 2;
  }
  return it->second(std::vector<std::string>(args.begin() + 1, args.end()));
}
