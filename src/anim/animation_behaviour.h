#pragma once
// A timed animation: a value goes from a start state to an end state over `duration` seconds (`durationBack`
// backwards), shaped by an easing curve. Progress is 0 at the start state and 1 at the end state, in both
// directions: a backward run applies 1 − backCurve(t) and so goes from 1 to 0. Subclasses only say what the
// target looks like at a progress value and when a run is done; this class owns the timing.
//
// Three ways to drive one: beginAnimation()/beginAnimationBack() and the per-frame step; a caller's routine
// waiting on animationRoutine() (after resetAnimation()); or another animation calling resetAnimation() and
// invokeProgress() directly.
//
// Subclasses that override onStart, onEnable, onDisable or update call this class's version.
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/routine.h"

class AnimationBehaviour : public Component {
 public:
  enum class AnimationStart { no = 0, onStart = 1, onEnable = 2 };
  enum class CompletionAction { none = 0, disable = 1, destroy = 2, loop = 3 };

  // Told about runs, in registration order. A listener that is destroyed is simply no longer told.
  class Callback {
   public:
    Callback() = default;
    Callback(const Callback&) : Callback() {}  // a copy is a new listener, not registered anywhere
    Callback& operator=(const Callback&) { return *this; }
    virtual ~Callback() = default;

    // A run has begun (or the animation was reset).
    virtual void animationBegin(AnimationBehaviour& animation) {}
    // A step was applied; `progress` is the value the animation just applied.
    virtual void animationProgress(AnimationBehaviour& animation, float progress) {}
    // A run ended and its final state is applied; comes before the completion action.
    virtual void animationDone(AnimationBehaviour& animation) {}

   private:
    friend class AnimationBehaviour;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // expires with the listener
  };

  AnimationCurve curve = AnimationCurve::easeInOut();      // normalised time → progress, forwards
  AnimationCurve backCurve = AnimationCurve::easeInOut();  // normalised time → 1 − progress, backwards
  bool durationBackSameAsForward = true;                   // for authoring tools only
  float duration = 0.3f;                                   // seconds of a forward run
  float durationBack = 0.3f;                               // seconds of a backward run
  bool ignoreTimeScale = false;                            // true: runs on real time
  AnimationStart startAnimation = AnimationStart::no;
  CompletionAction onCompletion = CompletionAction::none;      // after a forward run
  CompletionAction onBackCompletion = CompletionAction::none;  // after a backward run

  bool isPlaying() const { return startTime.has_value(); }
  bool isPlayBack() const { return playBack; }
  // Holds a run driven by animationRoutine(); the time spent paused still counts.
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  virtual void setIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }

  // Starts (or restarts) a run now, from its start state, and enables the component so the frame step drives it.
  void beginAnimation();
  void beginAnimationBack();
  // Sets the direction and announces a beginning without starting the clock.
  void resetAnimation(bool backwards);
  // One run in the direction last set, stepped at the end of every frame; ends when the run ends.
  // Neither announces a beginning nor enables the component.
  Routine animationRoutine();
  // Jumps to a state without the clock, listeners or completion action: the done state of the given direction,
  // or the state at `progress` eased by curve (backCurve when `backwards`).
  void invokeProgress(bool done, float progress, bool backwards);
  void registerCallback(Callback& callback);

  // Where `progress` lies in [start, end], as 0..1 of that interval; clamped limits it to [0, 1].
  static float mapProgress(float progress, float start, float end, bool clamped);

  // The per-frame step: advances a run begun by beginAnimation().
  void update() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  virtual void onAnimationBegin() {}
  // Puts the target into its final state for the current direction (end state forwards, start state backwards).
  virtual void onAnimationDone() = 0;
  // Puts the target into the state for `progress`.
  virtual void onAnimationProgress(float progress) = 0;

  // Now, in this animation's time stream (seconds).
  double currentTime() const;
  // Applies the state for the current time, or ends the run once it is over.
  void step();

  bool playBack = false;            // direction of the current or last run (true: backwards)
  std::optional<double> startTime;  // clock value (seconds, this animation's stream) the run began at; empty when idle

 private:
  enum class Driver { frameStep, routine };
  void begin(bool backwards);
  // Final state, listeners, then the completion action (unless `canRestart` is false and it would loop).
  void endRun(bool canRestart);
  template <class F>
  void tellListeners(F&& tell);

  struct Listener {
    Callback* callback;             // used only while `alive` has not expired
    std::weak_ptr<char> alive;
  };
  std::vector<Listener> callbacks;
  bool paused_ = false;
  Driver driver_ = Driver::frameStep;
  uint64_t runsBegun_ = 0;  // lets a routine tell whether the run it drives is still the current one
};
