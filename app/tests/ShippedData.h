#pragma once
// The build's shipped data folder copied for a test, without what a run of the program from the
// build tree leaves in it: the sign-in's remembered language and user under "tmp", and the language
// it writes into general.ini (the shipped one is a plain copy of the source tree's).
#include <filesystem>
#include <initializer_list>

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
