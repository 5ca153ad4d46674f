// Heap allocations made by the benchmark program so far (the program replaces operator new).
#pragma once

#include <cstdint>

namespace qhbench {

uint64_t Allocations();

}  // namespace qhbench
