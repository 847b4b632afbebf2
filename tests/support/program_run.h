#pragma once
// Runs build/skylanes as a user runs it, through the shell: its exit status and all it printed (stdout and stderr
// together, in order). A windowed run gets SDL's offscreen window and silent sound device, so it needs no screen
// or speakers, yet the whole windowed path (renderer, mixer, real-clock loop) runs.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ProgramRun {
  int status = -1;
  std::string output;
};

inline std::string shellQuoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `outputFile` receives what the run prints; `arguments` are passed as they stand (quote paths with shellQuoted).
inline ProgramRun runProgram(const std::string& arguments, const std::filesystem::path& outputFile, bool windowed) {
  std::string prefix = windowed ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "";
  std::string command = prefix + shellQuoted(SKYLANES_BINARY) + (windowed ? "" : " --headless") + " " + arguments +
                        " >" + shellQuoted(outputFile) + " 2>&1";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileText(outputFile)};
}
