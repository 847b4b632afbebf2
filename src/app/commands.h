#pragma once
// Subcommands of build/skylanes that do a job and exit ("save dump FILE", "content check").
#include <string>
#include <vector>

// Runs `args` (the subcommand first). Returns the exit status; prints its own output and errors.
int runCommand(const std::vector<std::string>& args);
