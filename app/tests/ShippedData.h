#pragma once
// The build's shipped data folder copied for a test, without what a run of the program from the
// build tree leaves in it: the sign-in's remembered language and user under "tmp", and the language
// it writes into general.ini (the shipped one is a plain copy of the source tree's).
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#if !defined(KT_DIST_DIR) || !defined(KT_SOURCE_DIR)
#error "KT_DIST_DIR and KT_SOURCE_DIR name the build's installation tree and the sources"
#endif

inline void CopyShippedCommon(const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(KT_DIST_DIR) / "common", to, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(to / "tmp");
    std::filesystem::copy_file(std::filesystem::path(KT_SOURCE_DIR) / "data/common/general.ini", to / "general.ini",
                               std::filesystem::copy_options::overwrite_existing);
}

// Folders of the build's program folder copied for a test; one the build has not made is left out.
inline void CopyShippedBin(const std::filesystem::path& to, std::initializer_list<const char*> folders) {
    std::filesystem::create_directories(to);
    for (const char* folder : folders)
        if (std::filesystem::exists(std::filesystem::path(KT_DIST_DIR) / "bin" / folder))
            std::filesystem::copy(std::filesystem::path(KT_DIST_DIR) / "bin" / folder, to / folder,
                                  std::filesystem::copy_options::recursive);
}

// The user's configuration and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) under a test's own
// root while it lives, so that no two test processes share the program's settings; the previous
// values come back afterwards.
class PrivateUserFolders {
public:
    explicit PrivateUserFolders(const std::string& root) {
        for (size_t i = 0; i < 2; ++i) {
            const char* v = std::getenv(kNames[i]);
            m_saved[i] = {v != nullptr, v ? v : ""};
        }
        setenv(kNames[0], (root + "/config").c_str(), 1);
        setenv(kNames[1], (root + "/share").c_str(), 1);
    }
    ~PrivateUserFolders() {
        for (size_t i = 0; i < 2; ++i) {
            if (m_saved[i].first) setenv(kNames[i], m_saved[i].second.c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    static constexpr const char* kNames[2] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    std::pair<bool, std::string> m_saved[2];
};
