// WebAssembly without exception handling, and without the system's file calls: the C++ library's throwing
// and failure-report paths still name these entry points. The page never reaches one (see
// session_exports.cpp); if one were reached, the module traps and the page reports the error, rather than
// going on in a state the rules never allow.

#include <cstddef>

extern "C" {
[[noreturn]] void* __cxa_allocate_exception(std::size_t) noexcept { __builtin_trap(); }
[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { __builtin_trap(); }
// The C++ runtime's own report of a failure it cannot go on from (a pure virtual call, a failed allocation,
// a terminate): its version prints to standard error, which would make the module import the system's file
// calls, as LLVM 19's runtime does.
[[noreturn]] void abort_message(const char*, ...) { __builtin_trap(); }
}
