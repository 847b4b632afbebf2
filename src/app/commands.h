#pragma once
// Subcommands of build/skylanes that do a job and exit ("save dump FILE", "content check").
#include <string>
#include <vector>

#include <functional>

// Runs `args` (the subcommand first). Returns the exit status; prints its own output and errors.
int runCommand(const std::vector<std::string>& args);

// A subcommand registers itself from its own file in src/app/ (linked into the program directly):
//   static CommandRegistration saveCommand("save", runSaveCommand);
// The handler gets the arguments after the subcommand's name and returns the exit status.
using CommandHandler = std::function<int(const std::vector<std::string>&)>;
struct CommandRegistration {
  CommandRegistration(const std::string& name, CommandHandler handler);
};
