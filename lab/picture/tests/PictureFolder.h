#pragma once
// Component folders written by tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kt_test {

using Files = std::vector<std::pair<std::string, std::string>>;

// A fresh folder under the test's scratch folder holding the files (name, content).
inline std::string PictureFolder(const std::string& name, const Files& files) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("kt_picture_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [file, text] : files) std::ofstream(dir / file, std::ios::binary) << text;
    return dir.string();
}

}  // namespace kt_test
