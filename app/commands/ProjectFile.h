#pragma once
// The project file (.pj): three lines, each a path or empty: the NC program, the workpiece file
// and the tool file. A relative path is taken in the program folder. There is no fixture line.
#include <array>
#include <string>

struct ProjectFileLines {
    bool opened = false;                // the file could be opened
    bool garbled = false;               // a line read holds control bytes: no project (a picture, a dump)
    int count = 0;                      // lines read, 0 ... 3
    std::array<std::string, 3> paths;   // as resolved; the first count are valid
};

// Reads at most the first three lines. A line's CR LF end is dropped, back-slashes become
// separators, and a line longer than kMaxProjectLine bytes is cut there (no such path exists).
constexpr size_t kMaxProjectLine = 4096;
ProjectFileLines ReadProjectFile(const std::string& path, const std::string& programFolder);

// Writes the three lines (CR LF ends, as the project reader of the other installations expects);
// false when the file cannot be written (a file there before is then left as it was).
bool WriteProjectFile(const std::string& path, const std::string& ncPath, const std::string& workpiecePath,
                      const std::string& toolPath);
