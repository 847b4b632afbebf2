#include "engine/object.h"

#include <vector>

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
};

ObjectTable& table() {
  static ObjectTable t;
  return t;
}
}  // namespace

Object::Object() {
  ObjectTable& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  ObjectTable& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every outstanding Ref to this slot now reads as none
  t.freeSlots.push_back(id_.index);
}

Object* Object::resolve(ObjectId id) {
  if (!id) return nullptr;
  ObjectTable& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}
