#pragma once
// A recipe for a subtree of scene objects ("template object"). Instantiating builds a fresh copy: the recipe
// adds children and components to a new root while it is inactive, then the root is activated, so every
// component's onCreate and onEnable run once the whole subtree exists (and before instantiate returns).
#include <functional>
#include <string>

class SceneObject;

class Template {
 public:
  using Build = std::function<void(SceneObject& root)>;
  Template() = default;
  Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  void build(SceneObject& root) const {
    if (build_) build_(root);
  }

 private:
  std::string name_;
  Build build_;
};
