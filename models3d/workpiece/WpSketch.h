#pragma once
// What the measuring views put over the plan besides the surface lists: lines and texts in plan
// coordinates. Built without a GL context, so the labels and dimensions can be checked headless;
// the workpiece draws a sketch with its font lists.
#include <array>
#include <string>
#include <vector>

struct WpSketchLine {
    std::array<float, 4> colour{};
    float width = 1.0f;
    std::vector<std::array<double, 3>> points;  // a line strip
};

struct WpSketchText {
    std::array<float, 4> colour{};
    double x = 0, y = 0, z = 0;
    std::string text;  // already cut to its character count
};

struct WpSketch {
    std::vector<WpSketchLine> lines;
    std::vector<WpSketchText> texts;
    // The texts that start with the prefix.
    std::vector<std::string> TextsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const WpSketchText& t : texts)
            if (t.text.compare(0, prefix.size(), prefix) == 0) found.push_back(t.text);
        return found;
    }
};
