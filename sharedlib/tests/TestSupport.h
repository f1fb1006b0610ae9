#pragma once
// Helpers of the library's tests: temporary folders, whole files, and a message-box sink that
// records what the library shows.
#include "platform/MessageBox.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lumotest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

void WriteFile(const std::string& path, const std::string& data);
std::string ReadFile(const std::string& path);

// Records every box; answers OK.
class BoxRecorder : public kt::MessageBoxSink {
public:
    BoxRecorder();
    ~BoxRecorder() override;
    int Show(const kt::MessageBoxRequest& request) override;
    std::vector<std::string> texts;

private:
    kt::MessageBoxSink* m_previous;
};

}  // namespace lumotest
