#include "engine/render/material_property.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

// Every name given an id so far; an id is its name's place in `names` (none, the empty name, first). A deque keeps
// the names where they are.
struct NameTable {
  std::mutex mutex;
  std::deque<std::string> names;
  std::unordered_map<std::string_view, uint32_t> ids;

  NameTable() {
    for (const char* name :
         {"", "_Color", "_MainTex", "_VerticalTextureScale", "_ClipHeight", "_FadeAlpha", "_WaveSpeed", "_Cull"})
      add(name);
  }
  uint32_t add(std::string_view name) {
    auto index = static_cast<uint32_t>(names.size());
    names.emplace_back(name);
    ids.emplace(names.back(), index);
    return index;
  }
};

NameTable& table() {
  static NameTable t;
  return t;
}

}  // namespace

MaterialProperty MaterialProperty::id(std::string_view name) {
  NameTable& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(name);
  return MaterialProperty(it != t.ids.end() ? it->second : t.add(name));
}

const std::string& MaterialProperty::name() const {
  NameTable& t = table();
  std::lock_guard lock(t.mutex);
  return t.names[index_];
}
