#pragma once

#include <cstdint>

namespace doublonix::soak {

// The soak program replaces the global operator new and delete with ones that count. They count every
// allocation except those made while an UncountedScope lives, and follow each counted block until it is
// freed, wherever that happens. The soak runs on one thread; so do these counts.

/// The allocations counted since the program began, and the bytes they asked for.
struct Allocated {
    std::int64_t allocations = 0;
    std::int64_t bytes = 0;
};
Allocated allocated();

/// The counted blocks not yet freed at one moment, and their bytes as requested.
struct HeapHeld {
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
};
HeapHeld heapHeld();

/// Leaves out of the counts what is allocated while it lives: the checks' own work, so that the counts
/// show what play alone allocates and holds.
class UncountedScope {
public:
    UncountedScope();
    ~UncountedScope();
    UncountedScope(const UncountedScope&) = delete;
    UncountedScope& operator=(const UncountedScope&) = delete;

private:
    bool wasCounting_;
};

}  // namespace doublonix::soak
