// A library of the launch peer whose initialiser reads the process's command line, as any library
// (or anyone reading the process list) could at that moment.
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

char g_seen[8192];
std::size_t g_size = 0;

__attribute__((constructor)) void ReadCommandLine() {
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t n = ::read(fd, g_seen, sizeof g_seen);
    g_size = n > 0 ? std::size_t(n) : 0;
    ::close(fd);
}

}  // namespace

extern "C" int LaunchProbeSawText(const char* text) {
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i + length <= g_size; ++i)
        if (std::memcmp(g_seen + i, text, length) == 0) return 1;
    return 0;
}
