// Linked into every fuzz program: what a program wrote for its readers in /tmp or /dev/shm (a name
// holding "fuzz" and the process id, or a folder registered with FuzzRemoveAtExit) is removed
// when it ends, so that runs leave nothing behind.
#include "tools/fuzz/FuzzFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_mutex;
std::vector<std::string>* g_registered = nullptr;

// The name holds the id as a whole number, after a separator.
bool HoldsId(const std::string& name, const std::string& id) {
    for (std::size_t at = name.find(id); at != std::string::npos; at = name.find(id, at + 1)) {
        const bool before = at > 0 && (name[at - 1] == '_' || name[at - 1] == '-');
        const std::size_t end = at + id.size();
        const bool after = end == name.size() || !(name[end] >= '0' && name[end] <= '9');
        if (before && after) return true;
    }
    return false;
}

void RemoveScratch() {
    namespace fs = std::filesystem;
    const std::string id = std::to_string(getpid());
    std::error_code ec;
    for (const char* folder : {"/tmp", "/dev/shm"}) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.find("fuzz") != std::string::npos && HoldsId(name, id)) fs::remove_all(it->path(), ec);
            ec.clear();
        }
        ec.clear();
    }
    std::lock_guard lock(g_mutex);
    if (g_registered)
        for (const std::string& path : *g_registered) fs::remove_all(path, ec);
}

const bool g_installed = [] { return std::atexit(RemoveScratch) == 0; }();

}  // namespace

void FuzzRemoveAtExit(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (!g_registered) g_registered = new std::vector<std::string>;
    // Programs register their scratch names at every input: a name is kept once, so that the
    // list does not grow from input to input (libFuzzer would take that for a leak and stop its
    // leak check after every input).
    if (std::find(g_registered->begin(), g_registered->end(), path) == g_registered->end())
        g_registered->push_back(path);
}

std::string FuzzScratchFolder(const std::string& name) {
    const std::string folder = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_" + name;
    FuzzRemoveAtExit(folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::vector<std::string> FuzzParts(const uint8_t* data, size_t size, size_t count) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t from = 0;
    while (parts.size() + 1 < count) {
        const size_t at = bytes.find("@@@\n", from);
        if (at == std::string::npos) break;
        parts.push_back(bytes.substr(from, at - from));
        from = at + 4;
    }
    parts.push_back(bytes.substr(std::min(from, bytes.size())));
    parts.resize(count);
    return parts;
}
