// Windows' C runtime opens the standard streams in text mode, which writes every "\n" as CR LF. Switched to
// binary mode before main runs, the tool prints the same bytes for the same command line on every platform.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

[[maybe_unused]] const bool binaryOutput = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace
