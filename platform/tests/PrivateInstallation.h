#pragma once
// A program folder of a test's or a bench's own, made from the laid-out installation tree: every
// folder of its bin and common a real folder, every file a hard link to the installation's file
// (a copy where the two trees lie on different file systems). The program reads the installation
// through it, while what it writes at run time (the message log, the controller files, the
// configuration, new programs) lands in the private tree: its writers replace a file whole, a new
// file renamed over the name, which leaves the installation's file as it was. (A symbolic link
// would not do: the writers replace the file a link leads to.) Files of the names the program
// writes at run time that the tree holds (left by a run of the program from it) are left out, so
// a test never reads what an earlier run wrote, unless the data folder lays them out (the
// SINUMERIK controllers' shipped tool offsets).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kt_test {

class PrivateInstallation {
public:
    explicit PrivateInstallation(const std::string& installation, const std::string& dataFolder = DefaultDataFolder()) {
        namespace fs = std::filesystem;
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kt-install-XXXXXX";
        if (!::mkdtemp(pattern.data())) return;
        m_root = pattern;
        std::error_code ec;
        for (const char* part : {"bin", "common"}) {
            const fs::path from = fs::path(installation) / part, to = fs::path(m_root) / part;
            fs::create_directories(to, ec);
            for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                const fs::path relative = fs::relative(it->path(), from, ec), target = to / relative;
                if (it.depth() == 0 && IsSharedFolder(std::string(part) + "/" + it->path().filename().string())) {
                    fs::create_directory_symlink(it->path(), target, ec);
                    it.disable_recursion_pending();
                } else if (it->is_symlink(ec)) {
                    fs::copy_symlink(it->path(), target, ec);
                } else if (it->is_directory(ec)) {
                    fs::create_directories(target, ec);
                } else if (!IsRunTimeFile(it->path().filename().string()) ||
                           (!dataFolder.empty() && fs::exists(fs::path(dataFolder) / part / relative, ec))) {
                    fs::create_hard_link(it->path(), target, ec);
                    if (ec) fs::copy_file(it->path(), target, ec);
                }
                ec.clear();
            }
        }
    }
    ~PrivateInstallation() {
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    PrivateInstallation(const PrivateInstallation&) = delete;
    PrivateInstallation& operator=(const PrivateInstallation&) = delete;

    // The one of the process, made at the first call: a test program runs one test a process, and
    // the tests of one process run one after the other.
    static PrivateInstallation& OfProcess(const std::string& installation) {
        static PrivateInstallation shared(installation);
        return shared;
    }

    bool Ready() const { return !m_root.empty(); }
    const std::string& Root() const { return m_root; }
    std::string Bin() const { return m_root + "/bin"; }
    std::string Common() const { return m_root + "/common"; }

    // The component folders and the picture resources, thousands of files the program only reads,
    // are linked whole.
    static bool IsSharedFolder(const std::string& folder) { return folder == "bin/Component" || folder == "bin/res"; }
    // The data folder the installation is laid out from, where the program knows it.
    static std::string DefaultDataFolder() {
#ifdef KT_SOURCE_DIR
        return KT_SOURCE_DIR "/data";
#else
        return std::string();
#endif
    }
    // The names of the files the program writes into its folder at run time.
    static bool IsRunTimeFile(const std::string& name) {
        for (const char* runTime : {"ktcncmsg.log", "register.lib", "offsetdat.lib", "rparam.dat", "temp.tmp"})
            if (name == runTime) return true;
        return false;
    }

private:
    std::string m_root;
};

}  // namespace kt_test
