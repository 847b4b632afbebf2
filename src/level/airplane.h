#pragma once
// An airplane of a level. Its scene object carries the logic (colour, passengers, sounds, path followers, crash
// switches); the visible model is an AirplaneInstance made at level start from the equipped model's template.
// It carries passengers of one colour, shown as cubes on the model, pays coins with an effect on delivery,
// banks while flying, and is replaced by a tumbling wreck when it crashes.
#include <memory>
#include <string>

#include "anim/animation_behaviour.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/template.h"
#include "level/layer_probe.h"
#include "play/pauseable.h"
#include "routes/follow_free_path.h"

class AirplaneInfo;
class AirplaneInstance;
class AudioEffect;
class FollowPath;
class MultistepPath;
class PassengerColor;
class PositionAnimation;
class Renderer;
class SoundEffect;

class Airplane : public Component,
                 public Pauseable,
                 public FollowFreePath::Callback,
                 public AnimationBehaviour::Callback {
 public:
  enum class Kind { Light = 0, Heavy = 1 };

  Kind kind = Kind::Light;                   // which equipped model class it flies
  const PassengerColor* color = nullptr;     // colour of the passengers on board; none = empty
  bool resetColorOnStart = true;
  int initialPassengerCount = 0;             // on board when the model is made
  Ref<FollowPath> followPath;                // authored grid paths
  Ref<FollowFreePath> followFreePath;        // routes
  Ref<MultistepPath> forwardPath;            // short path ahead of the airplane; first piece of every route
  Ref<AudioEffect> soundPlayer;              // landing, take-off, delivery and announcement
  std::shared_ptr<SoundEffect> landing, takeoff, passengersTransported, announcement;
  Ref<AudioEffect> boarding;
  const PassengerColor* emptyColor = nullptr;  // the look of an empty airplane
  Template crashedPrefab;                    // the wreck (an AirplaneCrash at its root)
  Template coinPrefab;                       // the coin effect
  Ref<AudioEffect> coinSound;
  Template overrideInstance;                 // model used instead of the equipped one when set
  float overrideSpeed = 0;                   // route speed used instead of the model's when above 0.1
  AnimationCurve landAnimationCurve;         // shape of the landing bump (0 → 1 → 0)
  bool hasBeenPlayerControlled = false;      // steered by the player, or thrown off course by a hazard
  bool airplaneCrashingEnabled = true;       // it can crash into other airplanes
  bool environmentCrashingEnabled = true;    // it can crash into static scenery
  Ref<PositionAnimation> landAnimation;      // made with the model
  int passengerCount = 0;
  bool paused = false;
  bool hasAppeared = false;                  // the freight announcement has played
  Ref<Renderer> airplaneImposter;            // authoring placeholder, destroyed at start
  Ref<AirplaneInstance> airplaneInstance;    // the model made at level start

  Airplane();

  // The model's content record; nullptr before the model is made.
  const AirplaneInfo* instanceInfo() const;
  int getPassengerCount() const { return passengerCount; }
  // Seats: the model's passenger cubes (0 before the model is made).
  int capacity() const;
  bool isFull() const { return passengerCount >= capacity(); }
  float collisionRadius() const;
  // A freight airplane: its colour is set and not the player's to steer.
  bool isFreight() const;
  std::string description() const;
  // Its name in the level, and the model flying it when that is not a first model ("Sparrow (Swift)").
  std::string descriptionWithModel() const;

  // Makes the model; a second call throws std::logic_error ("Can't set new airplane instance").
  void showInstance(const Template& model);
  void setColor(const PassengerColor* color);
  // Flies routes at `speed` units a second from now on; 0: at the model's speed (3 × its speed + 5).
  void setOverrideSpeed(float speed);
  // One more passenger with the boarding sound; false when full.
  bool addPassenger();
  void addPassengers(int count) { setPassengers(passengerCount + count); }
  void removePassengers(int count) { setPassengers(passengerCount - count); }
  // Clamped to 0 … capacity, and shown on the model.
  void setPassengers(int count);
  void removePassengerAndAnimateCoins();
  // World position of the cube that was hidden last (index passengerCount).
  Vec3 removedCubePosition() const;
  void setOutlined(bool outlined);
  void registerCollisionCallback(LayerProbe::Callback& callback);
  // Makes the wreck; the caller hides the airplane.
  void spawnCrashedAirplane();
  void playLandingSound();
  void playTakeoffSound();
  void playFreightPlaneAnnouncementSound();
  bool followFreePathEnabled() const { return followFreePathEnabled_; }
  void setFollowFreePathEnabled(bool enabled);

  void setPaused(bool paused) override;
  void updatedPosition(FollowFreePath& path) override;
  void animationDone(AnimationBehaviour& animation) override;

  void onStart() override;
  void update() override;

 private:
  Routine coinColumn(int coins, Vec3 position);
  void makeCoin(Vec3 position);
  bool followFreePathEnabled_ = true;
};
