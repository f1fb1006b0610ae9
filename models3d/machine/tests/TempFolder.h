/*
 * Gives a test its own place for files, so that tests cannot see each other's input. File writes
 * one and hands back its full path; Path goes to the code under test. The object must outlive
 * whatever still uses those paths, because its destructor deletes them.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents at the end.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / ("ktmachine-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The form with an error code does not throw, which matters in a destructor: a failed
        // removal leaves files behind but does not end the test program.
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path p = m_path / relative;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps the bytes exactly as given. The unnamed stream closes at the end of
        // the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

private:
    std::filesystem::path m_path;
};
