// Counts every allocation through operator new, so benchmarks can report allocations per step.
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
uint64_t g_allocations = 0;  // benchmarks run on one thread
}

namespace qhbench {
// A running total that is never reset: take the difference around the measured steps. 1000 before
// and 1250 after 50 steps means 5 a step.
uint64_t Allocations() { return g_allocations; }
}  // namespace qhbench

void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, so a zero size asks for one byte and null means failure alone.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Adds nothing itself, as the single form already counts the call.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// Pairs with the malloc above; releases leave the count alone.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
