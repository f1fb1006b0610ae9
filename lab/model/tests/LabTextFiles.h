#pragma once
// Lab files as text for the file tests: read whole, written into the test's temporary folder,
// and edited in one place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path of the temporary folder that belongs to the running test alone (tests run side by side).
inline std::string TestTempPath(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return testing::TempDir() + "kt_" + test->test_suite_name() + "_" + test->name() + "_" + name;
}

inline std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = TestTempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The text with the first `from` replaced; a `from` that is not there fails the test.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
