// KTMACStart: how launch files and the outside exam platform start KTMAC. The platform passes its
// password on the command line ("-PSW <password>"), where every local user reads it in the process
// list; KTMAC itself can wipe it only once its many libraries are loaded, a third of a second
// later. This starter links nothing but the C and C++ libraries, statically, so its first line
// runs at once: it wipes the password from its arguments, writes it into a pipe and becomes KTMAC
// (the same process, by exec) with "-PSWPIPE <descriptor>" in its place and every other argument
// as it was. KTMAC is the program of that name beside the starter.
#include "common/LaunchWords.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A change of one argument: the bytes at [offset, offset + length) become the text.
struct Edit {
    size_t arg, offset, length;
    std::string text;
};

// The folder of this program's own file (not of a link to it).
std::string OwnFolder(const char* argv0) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self = n > 0 ? std::string(path, size_t(n)) : std::string(argv0 ? argv0 : "");
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments as the program's parser joins them: one line, one blank between them; and as
    // they are, for KTMAC.
    std::string line;
    std::vector<size_t> starts;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        starts.push_back(line.size());
        line += argv[i];
        args.emplace_back(argv[i]);
    }
    const std::vector<std::string_view> words = launchwords::LaunchWords(line);
    std::vector<Edit> edits;
    std::string password;
    auto where = [&](std::string_view word) {
        const size_t at = size_t(word.data() - line.data());
        const size_t arg = size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        return std::pair<size_t, size_t>(arg, at - starts[arg]);
    };
    for (const launchwords::LaunchPair& pair : launchwords::PairLaunchWords(words)) {
        if (pair.key != launchwords::kPasswordKey || pair.value < 0) continue;
        const std::string_view key = words[size_t(pair.keyWord)], value = words[size_t(pair.value)];
        const auto [valueArg, valueAt] = where(value);
        // Out of the argument memory first, before anything else happens; the last pair wins.
        password.assign(value);
        ::memset(argv[valueArg + 1] + valueAt, 0, value.size());
        explicit_bzero(args[valueArg].data() + valueAt, value.size());
        const auto [keyArg, keyAt] = where(key);
        edits.push_back({keyArg, keyAt, key.size(), std::string(key) + "PIPE"});
        edits.push_back({valueArg, valueAt, value.size(), std::string()});
    }
    explicit_bzero(line.data(), line.size());

    if (!edits.empty()) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            std::fprintf(stderr, "KTMACStart: no pipe for the password\n");
            return 1;
        }
        // A pipe holds far more than a password: written whole before KTMAC starts.
        const bool written = ::write(pipeFds[1], password.data(), password.size()) == ssize_t(password.size());
        ::close(pipeFds[1]);
        explicit_bzero(password.data(), password.size());
        if (!written || ::fcntl(pipeFds[0], F_SETFD, 0) != 0) {
            std::fprintf(stderr, "KTMACStart: the password could not be handed over\n");
            return 1;
        }
        const std::string descriptor = std::to_string(pipeFds[0]);
        for (Edit& edit : edits)
            if (edit.text.empty()) edit.text = descriptor;
        // From the end of each argument to its start, so the offsets before stay right.
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
            return a.arg != b.arg ? a.arg < b.arg : a.offset > b.offset;
        });
        for (const Edit& edit : edits) {
            args[edit.arg].replace(edit.offset, edit.length, edit.text);
        }
    }
    const std::string program = OwnFolder(argv[0]) + "/KTMAC";
    std::vector<char*> next;
    next.push_back(const_cast<char*>(program.c_str()));
    for (std::string& arg : args) next.push_back(arg.data());
    next.push_back(nullptr);
    ::execv(program.c_str(), next.data());
    std::fprintf(stderr, "KTMACStart: %s cannot be started\n", program.c_str());
    return 127;
}
