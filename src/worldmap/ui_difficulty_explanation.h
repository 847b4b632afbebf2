#pragma once
// The one-time explanation of harder regions: activating this object (the level buttons do, the first time a
// region beyond the easy ones is shown) puts up the message box with its texts, and the object goes idle again.
#include <memory>

#include "engine/component.h"
#include "engine/template.h"

struct Sprite;

class UIDifficultyExplanation : public Component {
 public:
  Template messagePrefab;  // the message box
  std::shared_ptr<const Sprite> picture;

  void onEnable() override;
};
