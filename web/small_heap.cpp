// The page's modules' heap: blocks in classes of powers of two, each class's freed blocks kept for its next
// request, carved from the memory's end as the module grows. It stands in for the C library's allocator,
// which weighs some 8 KB of a module that the page waits for before play; a session's blocks are few and
// of few sizes (the board's effects, a record's bytes, the texts handed out), so that a block freed is soon
// asked for again at its size, and rounding up costs little memory.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
extern unsigned char __heap_base;  // the first byte past the module's data and stack, from the linker
}

namespace {

constexpr std::size_t kPageBytes = 65536;
/// As the C library aligns every block: for any type of the language.
constexpr std::size_t kAlignment = 16;
constexpr int kSmallestClass = 5;  // 32 bytes: the header and 16 bytes of room
constexpr int kClasses = 31;

/// Before every block handed out, in the 16 bytes below it.
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;  ///< from the block's start to this header: more than 0 only for a wider alignment
};
static_assert(sizeof(Header) <= kAlignment);

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeBlocks[kClasses];
std::uintptr_t heapEnd;  ///< the first byte not yet carved

std::uintptr_t alignUp(std::uintptr_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

/// The class whose blocks hold `bytes`, or kClasses when none can.
int classOf(std::size_t bytes)
{
    int sizeClass = kSmallestClass;
    while (sizeClass < kClasses && (std::size_t{1} << sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

/// A block of `sizeClass`: one freed before, or a new one from the memory's end, which grows for it.
unsigned char* takeBlock(int sizeClass)
{
    if (FreeBlock* block = freeBlocks[sizeClass]) {
        freeBlocks[sizeClass] = block->next;
        return reinterpret_cast<unsigned char*>(block);
    }
    if (heapEnd == 0) heapEnd = alignUp(reinterpret_cast<std::uintptr_t>(&__heap_base), kAlignment);
    const std::uintptr_t size = std::uintptr_t{1} << sizeClass;
    const std::uintptr_t memoryEnd = __builtin_wasm_memory_size(0) * kPageBytes;
    if (size > UINTPTR_MAX - heapEnd) return nullptr;
    if (heapEnd + size > memoryEnd) {
        const std::uintptr_t pages = (heapEnd + size - memoryEnd + kPageBytes - 1) / kPageBytes;
        if (__builtin_wasm_memory_grow(0, pages) == SIZE_MAX) return nullptr;
    }
    unsigned char* block = reinterpret_cast<unsigned char*>(heapEnd);
    heapEnd += size;
    return block;
}

/// `bytes` aligned to `alignment` (a power of two, at least kAlignment), or null.
void* allocate(std::size_t bytes, std::size_t alignment)
{
    const std::size_t slack = alignment - kAlignment;
    if (bytes > SIZE_MAX - kAlignment - slack) return nullptr;
    const int sizeClass = classOf(bytes + kAlignment + slack);
    if (sizeClass >= kClasses) return nullptr;
    unsigned char* block = takeBlock(sizeClass);
    if (!block) return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t at = alignUp(start + kAlignment, alignment);
    auto* header = reinterpret_cast<Header*>(at - kAlignment);
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    header->offset = static_cast<std::uint32_t>(at - kAlignment - start);
    return reinterpret_cast<void*>(at);
}

Header* headerOf(void* pointer)
{
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(pointer) - kAlignment);
}

/// How many bytes the block of `pointer` holds from there.
std::size_t roomOf(void* pointer)
{
    const Header* header = headerOf(pointer);
    return (std::size_t{1} << header->sizeClass) - kAlignment - header->offset;
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) { return allocate(bytes, kAlignment); }

void free(void* pointer)
{
    if (!pointer) return;
    Header* header = headerOf(pointer);
    auto* block = reinterpret_cast<FreeBlock*>(reinterpret_cast<unsigned char*>(header) - header->offset);
    const std::uint32_t sizeClass = header->sizeClass;
    block->next = freeBlocks[sizeClass];
    freeBlocks[sizeClass] = block;
}

void* calloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* pointer = malloc(count * size);
    if (pointer) std::memset(pointer, 0, count * size);
    return pointer;
}

void* realloc(void* pointer, std::size_t bytes)
{
    if (!pointer) return malloc(bytes);
    const std::size_t room = roomOf(pointer);
    if (bytes <= room) return pointer;
    void* moved = malloc(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, pointer, room);
    free(pointer);
    return moved;
}

int posix_memalign(void** result, std::size_t alignment, std::size_t bytes)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* pointer = allocate(bytes, alignment < kAlignment ? kAlignment : alignment);
    if (!pointer) return ENOMEM;
    *result = pointer;
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes)
{
    void* pointer = nullptr;
    return posix_memalign(&pointer, alignment, bytes) == 0 ? pointer : nullptr;
}

std::size_t malloc_usable_size(void* pointer) { return pointer ? roomOf(pointer) : 0; }

// The names under which the C library's own parts (its exit handlers, its locales) ask for memory.
void* __libc_malloc(std::size_t bytes) { return malloc(bytes); }
void* __libc_calloc(std::size_t count, std::size_t size) { return calloc(count, size); }
void __libc_free(void* pointer) { free(pointer); }

}  // extern "C"
