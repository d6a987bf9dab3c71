#include "tests/soak/heap_count.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace doublonix::soak {

namespace {

/// Put before every block, so that freeing a block undoes exactly what allocating it counted, even when
/// it is freed inside an UncountedScope or was allocated in one and is freed outside.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) BlockHeader {
    std::size_t size;
    bool counted;
};

constinit bool counting = true;
constinit Allocated total;
constinit HeapHeld held;

void* allocate(std::size_t size) noexcept
{
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw) return nullptr;
    auto* header = new (raw) BlockHeader{size, counting};
    if (counting) {
        ++total.allocations;
        total.bytes += static_cast<std::int64_t>(size);
        ++held.blocks;
        held.bytes += static_cast<std::int64_t>(size);
    }
    return header + 1;
}

void* allocateOrThrow(std::size_t size)
{
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}

void release(void* block) noexcept
{
    if (!block) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->counted) {
        --held.blocks;
        held.bytes -= static_cast<std::int64_t>(header->size);
    }
    std::free(header);
}

}  // namespace

Allocated allocated() { return total; }

HeapHeld heapHeld() { return held; }

UncountedScope::UncountedScope() : wasCounting_(counting) { counting = false; }

UncountedScope::~UncountedScope() { counting = wasCounting_; }

}  // namespace doublonix::soak

// The over-aligned forms are left to the library: they allocate and free apart from these.
void* operator new(std::size_t size) { return doublonix::soak::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return doublonix::soak::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return doublonix::soak::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return doublonix::soak::allocate(size); }
void operator delete(void* block) noexcept { doublonix::soak::release(block); }
void operator delete[](void* block) noexcept { doublonix::soak::release(block); }
void operator delete(void* block, std::size_t) noexcept { doublonix::soak::release(block); }
void operator delete[](void* block, std::size_t) noexcept { doublonix::soak::release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { doublonix::soak::release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { doublonix::soak::release(block); }
