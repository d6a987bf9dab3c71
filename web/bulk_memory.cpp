// The page's modules' copies and fills, as the single instructions of WebAssembly's bulk memory, which every
// browser that runs the page has: the C library's own, written for machines without them, weigh some 3 KB of
// a module that the page waits for before play.

#include <cstddef>

extern "C" {

// Compiled without the optimiser's own knowledge of these functions, each builtin is the instruction itself
// rather than a call back into the function it stands in.
void* memcpy(void* destination, const void* source, std::size_t size)
{
    return __builtin_memcpy(destination, source, size);
}

void* memmove(void* destination, const void* source, std::size_t size)
{
    return __builtin_memmove(destination, source, size);
}

void* memset(void* destination, int value, std::size_t size)
{
    return __builtin_memset(destination, value, size);
}
}
