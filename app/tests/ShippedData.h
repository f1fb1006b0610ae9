#pragma once
// The build's shipped data folder copied for a test, without what a run of the program from the
// build tree leaves in it (the sign-in's remembered language and user under "tmp").
#include <filesystem>

#ifndef KT_DIST_DIR
#error "KT_DIST_DIR names the build's installation tree"
#endif

inline void CopyShippedCommon(const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(KT_DIST_DIR) / "common", to, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(to / "tmp");
}
