#pragma once
// Counts heap allocations by replacing the global operator new: include it in exactly one file of a benchmark
// program (each benchmark is one file), then read `allocations` before and after the code measured.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocations{0};

// GCC sees the inlined free() and takes it for a mismatch with operator new; both sides are replaced here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
