// WebAssembly without exception handling, and without the system's file calls: the C++ library's throwing
// and failure-report paths still name these entry points. The page never reaches one (see
// session_exports.cpp); if one were reached, the module traps and the page reports the error, rather than
// going on in a state the rules never allow. The library's own reports print to standard error, which would
// make the module import the system's file calls, as LLVM 19's library does.

#include <cstddef>
#include <version>

extern "C" {
[[noreturn]] void* __cxa_allocate_exception(std::size_t) noexcept { __builtin_trap(); }
[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { __builtin_trap(); }
// The C++ runtime's report of a failure it cannot go on from: a pure virtual call, a terminate, a failed
// allocation.
[[noreturn]] void abort_message(const char*, ...) { __builtin_trap(); }
}

// libc++'s report of a broken precondition, which libc++ 15 and later let a program replace.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 15000
#include <__verbose_abort>
#ifndef _LIBCPP_VERBOSE_ABORT_NOEXCEPT
#define _LIBCPP_VERBOSE_ABORT_NOEXCEPT
#endif
_LIBCPP_BEGIN_NAMESPACE_STD
[[noreturn]] void __libcpp_verbose_abort(const char*, ...) _LIBCPP_VERBOSE_ABORT_NOEXCEPT { __builtin_trap(); }
_LIBCPP_END_NAMESPACE_STD
#endif
