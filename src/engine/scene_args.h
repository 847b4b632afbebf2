#pragma once
// What a scene is loaded with: the values the scene before hands to the next one (a level's scene gets the id of
// the level it plays). One copyable value of any kind, or none; a scene's builder reads the kind it expects.
#include <any>
#include <utility>

class SceneArgs {
 public:
  SceneArgs() = default;
  template <class T>
  static SceneArgs of(T value) {
    SceneArgs args;
    args.value_ = std::move(value);
    return args;
  }

  // The value when it is of kind T, else nullptr.
  template <class T>
  const T* get() const {
    return std::any_cast<T>(&value_);
  }
  bool empty() const { return !value_.has_value(); }

 private:
  std::any value_;
};
