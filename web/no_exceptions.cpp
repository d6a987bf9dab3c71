// WebAssembly without exception handling: the C++ library's throwing paths still name these entry points.
// The page never reaches a throw (see engine_api.cpp); if one were reached, the module traps and the page
// reports the error, rather than going on in a state the rules never allow.

#include <cstddef>

extern "C" {
[[noreturn]] void* __cxa_allocate_exception(std::size_t) noexcept { __builtin_trap(); }
[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { __builtin_trap(); }
}
