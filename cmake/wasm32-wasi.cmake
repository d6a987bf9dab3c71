# The web build: the engine and the page's module compiled to WebAssembly with Debian's clang (LLVM 14 on
# Debian 12, 19 on Debian 13) against wasi-libc and libc++ for wasm32. Programs are WASI commands that Node.js runs (the tests, the simulation
# tool); the page's module is a reactor with no imports at all.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# In the language's own variable, which no platform file sets: CMake 3.31 brings a WASI platform of its own,
# which wins over cmake/Platform/WASI.cmake and gives programs no suffix.
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# Debian installs the wasm32 libraries and headers under /usr, beside the host's, in wasm32-wasi folders.
set(CMAKE_SYSROOT /usr)
# What every current browser and Node.js 18 run: vector instructions, which the random stream and the
# spawn step's fit test are written for, and float-to-integer conversions without range checks. No
# run-time type information: nothing asks a type its name or casts down at run time, and without it the
# modules carry no type descriptions of the polymorphic classes (the random source, the session's observers).
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -mnontrapping-fptoint -mbulk-memory -msign-ext -fno-rtti")
# LLVM's archiver, whose archives carry the symbol index that wasm-ld needs: GNU ar, which CMake would
# otherwise take on a machine without the llvm package, writes none for WebAssembly objects.
find_program(CMAKE_AR llvm-ar REQUIRED)
find_program(CMAKE_RANLIB llvm-ranlib REQUIRED)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Node.js runs the WASI programs the build makes: the tests, and the tools that the build itself runs.
find_program(DOUBLONIX_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DOUBLONIX_NODE} --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../web/run-wasi.mjs)
