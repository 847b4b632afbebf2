#pragma once
// Identity of everything that lives in a scene (scene objects and components), and weak references to it.
// A Ref<T> is a value (slot index + generation; zero means none). It resolves through the process-wide object
// table, so a reference to a destroyed object reads as none instead of dangling.
#include <cstdint>
#include <type_traits>
#include <vector>

struct ObjectId {
  uint32_t index = 0;  // 0 is never used: a default id means none
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

  // The live object behind an id, or nullptr once it is destroyed. Inline: every Ref read goes through it.
  static Object* resolve(ObjectId id) {
    if (!id) return nullptr;
    const Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
  };
  static Table& table() {
    static Table t;
    return t;
  }

  ObjectId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  Ref(T& object) : id_(static_cast<const Object&>(object).id()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The object, or nullptr when there is none or it was destroyed.
  T* get() const {
    Object* o = Object::resolve(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  ObjectId id_;
};

// A reference to a more derived kind, or none when the object is not of that kind.
template <class To, class From>
Ref<To> refCast(const Ref<From>& ref) {
  return Ref<To>(dynamic_cast<To*>(ref.get()));
}
