#pragma once
// The back key (Escape on a desktop). Components that react to it implement AndroidButtonHandler and sit on
// scene objects tagged "AndroidButtonHandler"; the one AndroidButtonsHandler of the scene asks them when the key
// comes up and calls the one with the highest priority (at least 1; the first found on a tie). The engine keeps no
// object across scene loads, so each scene that listens to the back key carries its own dispatcher.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

class Device;
class Scene;

class AndroidButtonHandler {
 public:
  static constexpr const char* tag = "AndroidButtonHandler";
  virtual ~AndroidButtonHandler() = default;
  virtual void onBackButton() = 0;
  virtual int buttonPriority() const = 0;
};

class AndroidButtonsHandler : public Component {
 public:
  // The dispatcher in charge of the scene, or none; a second one started while it lives destroys its own object.
  static AndroidButtonsHandler* instanceIn(const Scene& scene);
  // The scene's dispatcher, made on a new object when the scene has none.
  static AndroidButtonsHandler& ensureIn(Scene& scene);

  // Calls the handler with the highest priority, or logs "No button handler found".
  void onBackButton();

  void onStart() override;
  void update() override;
};

// A back-key reaction placed in a scene: sends the game to the background and/or invokes its event.
class AndroidBackButtonAction : public Component, public AndroidButtonHandler {
 public:
  int priority = 1;
  bool goToHomeScreen = false;
  UIEvent backEvent;

  int buttonPriority() const override { return priority; }
  void onBackButton() override;
};

struct AndroidHelpers {
  // Logs "returnToHomeScreen" and asks the device to send the game to the background.
  static void returnToHomeScreen(Device& device);
};
