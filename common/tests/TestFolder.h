#pragma once
// A temporary folder for one test, removed with everything in it.
#include <filesystem>
#include <string>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return m_path + "/" + relative; }
    // Writes a file below the folder, creating its folders.
    void Write(const std::string& relative, const std::string& data) const;
    std::string Read(const std::string& relative) const;

private:
    std::string m_path;
};
