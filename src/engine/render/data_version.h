#pragma once
// Versions of render data (meshes, textures) are unique across the run, so a drawing backend that caches by
// address and version never mistakes a new mesh at a reused address for the old one.
#include <atomic>
#include <cstdint>

inline uint64_t nextRenderDataVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
