// The platform's password leaves the argument memory before the program's libraries start: the
// dynamic loader runs the executable's pre-initialisers before any library's initialiser, so the
// process list shows the password at most while the loader maps the libraries. Linked into a
// program by its use of EarlyLaunchArguments.
#include "common/HTTPCommunicating.h"

namespace {

const CLaunchArguments* g_early = nullptr;

void ScrubLaunchArguments(int argc, char** argv, char**) {
    if (argc > 0 && argv) g_early = new CLaunchArguments(argc, argv);
}

__attribute__((section(".preinit_array"), used)) void (*const kScrubLaunchArguments)(int, char**, char**) =
    &ScrubLaunchArguments;

}  // namespace

const CLaunchArguments* EarlyLaunchArguments() { return g_early; }
