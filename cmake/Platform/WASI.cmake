# WebAssembly programs for the WebAssembly System Interface, for a CMake that does not know it by itself
# (Debian 12's; Debian 13's has a WASI platform of its own, which wins over this one). The programs' suffix
# is the toolchain file's.
set(CMAKE_STATIC_LIBRARY_PREFIX lib)
set(CMAKE_STATIC_LIBRARY_SUFFIX .a)
