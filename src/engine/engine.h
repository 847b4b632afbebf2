#pragma once
// The engine: clock, input, device (with its sound and vibration), random source, the active scene and the run-wide
// shared assets.
// One frame runs: input → starts → physics triggers → frame steps → timed routines → late steps → render →
// end-of-frame routines → destroys and scene loads. A fixed-step run (headless, replays) is exact.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/replay.h"
#include "engine/scene.h"

class Audio;

// A data asset shared by every scene of a run (save-game handler, translations, …); created on first use.
class SharedAsset {
 public:
  virtual ~SharedAsset() = default;
  // Puts back what the asset holds for this run only (values handed from scene to scene, caches of the save
  // game), as a run begins; authored data stays. Engine::resetRunState tells every asset (resetting all data).
  virtual void resetRunState() {}
};

// A plain run-wide value handed from one scene to the next; a reset of the run makes it T{} again.
template <class T>
struct RunWideValue : SharedAsset {
  void resetRunState() override { static_cast<T&>(*this) = T{}; }
};

struct EngineOptions {
  bool fixedStep = true;         // derive time from the frame count; false: the platform's real clock
  double fixedDt = 1.0 / 60.0;   // seconds a frame in a fixed-step run
  uint32_t seed = 0;
  std::string dataFolder;        // empty: the user's data folder
  int width = 1280, height = 720;
  // The local date and system language to act on, beating the machine's (windowed) or the fixed ones (headless).
  std::optional<CalendarDate> date;
  std::optional<std::string> language;  // a locale name: "de", "ja_JP", "zh-Hans"
  // False when no one will look at the frames (a headless run, the solver): the interface is laid out and takes
  // the pointer as ever, but builds no draw batches.
  bool drawFrames = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {}, std::unique_ptr<Platform> platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Input& input() { return input_; }
  Device& device() { return device_; }
  const Device& device() const { return device_; }
  Random& random() { return random_; }
  Platform& platform() { return *platform_; }
  Audio& audio() { return *audio_; }  // a device when windowed, the null backend when headless
  Haptics& haptics() { return *haptics_; }  // likewise; null too where the machine has no motor
  void setHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
  const EngineOptions& options() const { return options_; }

  using SceneBuilder = std::function<void(Scene&)>;
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
  std::vector<std::string> sceneNames() const;
  Scene& scene() { return *scene_; }
  // Loads a registered scene at the end of this frame, with the values it needs from the scene before; the old
  // scene is destroyed first. False for an unknown name (logged).
  bool loadScene(const std::string& name, SceneArgs args = {});
  // Loads at once (start-up and tests).
  bool loadSceneNow(const std::string& name, SceneArgs args = {});
  const std::string& pendingScene() const { return pendingScene_; }

  // Run-wide assets: they outlive scene loads. One made here is given this engine when it takes one.
  template <class T>
  T& shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) {
      if constexpr (std::is_constructible_v<T, Engine&>)
        slot = std::make_unique<T>(*this);
      else
        slot = std::make_unique<T>();
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  void setShared(std::unique_ptr<T> asset) {
    shared_[std::type_index(typeid(T))] = std::move(asset);
  }
  // Every shared asset forgets what it holds for this run only (SharedAsset::resetRunState): after the save file
  // was deleted, the run goes on as if it had just begun.
  void resetRunState();
  template <class T>
  T* findShared() {
    auto it = shared_.find(std::type_index(typeid(T)));
    return it == shared_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scripted input and recording. A replay is the only input of the run it drives; the platform's is dropped.
  void setReplay(Replay replay);
  ReplayPlayer* replay() { return replay_ ? &*replay_ : nullptr; }
  void setRecorder(std::unique_ptr<ReplayRecorder> recorder) { recorder_ = std::move(recorder); }
  ReplayRecorder* recorder() { return recorder_.get(); }

  // Runs one frame.
  void step();
  void stepFrames(int frames);
  // Runs frames until `seconds` of real time have passed since start.
  void runUntil(double realSeconds);

  // The game says its run reached an end (a level won, lost or timed out); a headless run without a frame
  // limit stops a little later. Real seconds since start at the first such note.
  void noteRunEnded() {
    if (!runEndedAt_) runEndedAt_ = clock_.unscaledTime();
  }
  std::optional<double> runEndedAt() const { return runEndedAt_; }
  // The end noted was not one after all (a tutorial starts its level again after a crash).
  void noteRunGoesOn() { runEndedAt_.reset(); }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool hasFocus() const { return hasFocus_; }

  // Called at the end of every frame, after destroys and loads (the app's screenshot, tests' probes).
  std::function<void()> afterFrame;

 private:
  void applyPendingLoad();

  EngineOptions options_;
  std::unique_ptr<Platform> platform_;
  Clock clock_;
  Input input_;
  Device device_;
  Random random_;
  std::unique_ptr<Audio> audio_;  // before the scene: its sources go first
  std::unique_ptr<Haptics> haptics_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  SceneArgs pendingArgs_;
  std::unordered_map<std::type_index, std::unique_ptr<SharedAsset>> shared_;
  std::optional<ReplayPlayer> replay_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::optional<double> runEndedAt_;
  bool quitRequested_ = false;
  bool hasFocus_ = true;
};
