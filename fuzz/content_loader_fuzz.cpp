// libFuzzer target for the content loader. Each input replaces one JSON file of a small content folder (the first
// byte picks the file: a level, a scene, an airplane, a region, contracts or one of the single files; the rest is
// its text), and the folder is checked with the code of `skylanes content check`: a scene file as one level scene,
// the passenger colours with every scene, any other file as the catalogue. Any input must load or be refused with
// a ContentError; any other exception, a crash, a leak, a hang or undefined behaviour is a fault.
// The folder is fuzz/content/ (a catalogue of three levels, kept small so that an input loads fast) with the
// shipped scenes, passenger colours and icon names beside it.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "level/passenger_colors.h"
#include "progress/content_catalogue.h"
#include "scenes/level_scenes.h"

namespace {
namespace fs = std::filesystem;

struct Target {
  fs::path path;
  std::string relative;
  std::string original;
};

fs::path workFolder;
std::vector<Target> targets;
std::unique_ptr<PassengerColors> colors;  // the shipped ones, for a scene alone

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& path, const char* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

void removeWorkFolder() {
  std::error_code ignored;
  fs::remove_all(workFolder, ignored);
}

// The JSON files of `from` (those whose path starts with one of `only`, when given) as targets.
void copyJsonFiles(const fs::path& from, const std::vector<std::string>& only) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), from);
    auto wanted = [&](const std::string& prefix) { return relative.string().rfind(prefix, 0) == 0; };
    if (!only.empty() && std::none_of(only.begin(), only.end(), wanted)) continue;
    fs::create_directories((workFolder / relative).parent_path());
    fs::copy_file(entry.path(), workFolder / relative, fs::copy_options::overwrite_existing);
    targets.push_back({workFolder / relative, relative.string(), readAll(entry.path())});
  }
}
}  // namespace

// The folder is made once per fuzzing process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the machine has it: a disk flushes each rewritten file on closing it, twice an input.
  std::error_code ec;
  fs::path temporary = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  workFolder = temporary / ("skylanes-content-fuzz-" + std::to_string(getpid()));
  removeWorkFolder();
  copyJsonFiles(SKYLANES_FUZZ_CATALOGUE, {});
  copyJsonFiles(SKYLANES_CONTENT_DIR, {"scenes/", PassengerColors::file, "ui/icons.json"});
  std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.path < b.path; });
  std::atexit(removeWorkFolder);
  content::setRoot(workFolder.string());
  colors = std::make_unique<PassengerColors>(PassengerColors::file, nullptr);
  // Shipped scenes that need more of the game than the small catalogue holds (a region it lacks) stay out.
  for (;;) try {
      checkLevelScenes();
      break;
    } catch (const ContentError& e) {
      auto scene = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.relative == e.file(); });
      if (e.file().rfind("scenes/", 0) != 0 || scene == targets.end()) throw;
      fs::remove(scene->path);
      targets.erase(scene);
    }
  checkLevelScenes();  // the folder as it stands must pass, or every input would only find that
  // With SKYLANES_FUZZ_SEEDS set, writes one seed a file (its selector byte and its text) and stops.
  if (const char* seeds = std::getenv("SKYLANES_FUZZ_SEEDS")) {
    fs::create_directories(seeds);
    for (size_t i = 0; i < targets.size(); ++i) {
      std::string seed = std::string(1, static_cast<char>(i)) + targets[i].original;
      std::string name = fs::relative(targets[i].path, workFolder).string();
      std::replace(name.begin(), name.end(), '/', '-');
      writeAll(fs::path(seeds) / name, seed.data(), seed.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || targets.empty()) return 0;
  const Target& target = targets[data[0] % targets.size()];
  writeAll(target.path, reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (target.relative.rfind("scenes/", 0) == 0) checkLevelScene(target.relative, *colors);
    else if (target.relative == PassengerColors::file) checkLevelScenes();
    else ContentCatalogue::load();
  } catch (const ContentError&) {
  }
  writeAll(target.path, target.original.data(), target.original.size());
  return 0;
}
