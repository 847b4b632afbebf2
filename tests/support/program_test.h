#pragma once
// A test that runs build/skylanes as a user runs it, in a fresh folder of its own that is removed afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// What a run of the program left: its exit status and what it printed.
struct ProgramOutcome {
  int status;
  std::string out, err;
};

class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(const std::string& prefix = "skylanes") : temp(prefix), folder(temp.path()) {}

  static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
  static std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs `program` with `arguments` (a shell word list) and the environment `prefix` ("VAR=value " …).
  ProgramOutcome run(const std::string& arguments, const std::string& program = SKYLANES_BINARY,
              const std::string& prefix = "") {
    std::filesystem::path out = folder / "out.txt", err = folder / "err.txt";
    std::string command = prefix + quoted(program) + " " + arguments + " >" + quoted(out) + " 2>" + quoted(err);
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }

  // The game itself, headless or in SDL's offscreen window with its silent sound device, so a windowed run needs
  // no screen or speakers, yet the whole windowed path (renderer, mixer, real-clock loop) runs. What it prints on
  // stderr joins `out`, in order.
  // `environment` goes before the command ("LANG=de_DE.UTF-8 TZ=UTC").
  ProgramOutcome runGame(const std::string& arguments, bool windowed = false, const std::string& environment = "") {
    std::string prefix = (environment.empty() ? "" : environment + " ") +
                         (windowed ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "");
    return run(std::string(windowed ? "" : "--headless ") + arguments + " 2>&1", SKYLANES_BINARY, prefix);
  }

  std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  TempFolder temp;
  const std::filesystem::path folder;
};
