#pragma once
// Test doubles for animations: a probe animation that applies a plain value and writes what it was asked to do
// into a shared event list, a listener that writes into the same list, and an engine on an exact clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/temp_folder.h"

using Events = std::vector<std::string>;

class ProbeAnimation : public AnimationBehaviour {
 public:
  explicit ProbeAnimation(Events& events) : events_(events) {}
  float value = -1;  // the last progress applied; the done state is 1 forwards, 0 backwards
  int progressCalls = 0;

 protected:
  void onAnimationBegin() override { events_.push_back("begin"); }
  void onAnimationDone() override {
    value = isPlayBack() ? 0.0f : 1.0f;
    events_.push_back(isPlayBack() ? "done back" : "done");
  }
  void onAnimationProgress(float progress) override {
    value = progress;
    ++progressCalls;
    events_.push_back("progress");
  }

 private:
  Events& events_;
};

class EventListener : public AnimationBehaviour::Callback {
 public:
  explicit EventListener(Events& events) : events_(events) {}
  bool objectActiveAtDone = false;
  float lastProgress = -1;
  void animationBegin(AnimationBehaviour&) override { events_.push_back("listener begin"); }
  void animationProgress(AnimationBehaviour&, float progress) override {
    lastProgress = progress;
    events_.push_back("listener progress");
  }
  void animationDone(AnimationBehaviour& animation) override {
    objectActiveAtDone = animation.object().activeSelf();
    events_.push_back("listener done");
  }

 private:
  Events& events_;
};

// Frames of 1/8 s: every time the tests look at is an exact binary fraction.
class ExactClockTest : public ::testing::Test {
 protected:
  static constexpr double frameSeconds = 0.125;
  static EngineOptions options() {
    EngineOptions o;
    o.fixedDt = frameSeconds;
    o.seed = 1;
    o.dataFolder = freshTestFolder("skylanes-anim").string();  // never written
    return o;
  }
  ExactClockTest() : engine(options()) {}

  ProbeAnimation& addProbe(SceneObject& object) {
    auto& a = object.addComponent<ProbeAnimation>(events);
    a.curve = AnimationCurve::linear();
    a.backCurve = AnimationCurve::linear();
    a.duration = 1;
    a.durationBack = 1;
    return a;
  }
  ProbeAnimation& makeProbe() { return addProbe(engine.scene().createObject("animated")); }
  void frames(int n) { engine.stepFrames(n); }

  Events events;
  LogCapture log;
  Engine engine;
};
