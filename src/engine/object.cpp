/*
 * Gives each object a table slot and frees it on destruction, when the raised generation keeps old
 * ids from matching the slot's next owner.
 */
#include "engine/object.h"

Object::Object() {
  Table& t = table();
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
  Table& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every outstanding Ref to this slot now reads as none
  t.freeSlots.push_back(id_.index);
}

