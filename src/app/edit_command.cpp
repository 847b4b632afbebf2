// `skylanes edit SCRIPT` builds or changes a level without a window: it runs the editor's actions of a script file
// (one a line, see editor/edit_session.h) on the content folder in use, and saves where the script says so.
#include <cstdio>

#include "app/commands.h"
#include "editor/edit_session.h"

namespace {
int runEditCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "skylanes: usage: edit SCRIPT\n");
    return 2;
  }
  return runEditScript(args[0]);
}

CommandRegistration editCommand("edit", runEditCommand);
}  // namespace
