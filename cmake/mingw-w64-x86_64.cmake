# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The posix thread model is the one whose
# runtime has std::thread and the C++11 mutexes that Qt uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Programs that stand alone: the C and C++ runtimes and the threads library linked in, not asked of DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Release programs as players get them: without the symbol table, which would nearly double their size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# Libraries and headers come from the MinGW sysroot and, when given, the static Qt for Windows; programs
# (moc, rcc, the render tool) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DOUBLONIX_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${DOUBLONIX_WINDOWS_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
