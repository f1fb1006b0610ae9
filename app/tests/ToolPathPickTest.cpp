// The tool-path view's centre and its pick, against paths whose answers are known.
#include "app/documents/ToolPathPick.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Path = std::vector<std::array<double, 3>>;

PathVertex Of(const Path& path) {
    return [&path](size_t i, double xyz[3]) {
        for (int k = 0; k < 3; ++k) xyz[k] = path[i][size_t(k)];
    };
}

// Window x, y = model x, y over 0..100; a larger model z is nearer (ortho depth -1 .. 1).
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double kOrtho[16] = {0.02, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
constexpr int kViewport[4] = {0, 0, 100, 100};

long Pick(const Path& path, double mx, double my, size_t first = 0) {
    // A click whose box centres on the model point (mx, my).
    return PickToolPathSegment(path.size(), first, Of(path), kIdentity, kOrtho, kViewport, int(mx + 2), int(100 - my - 2));
}

}  // namespace

TEST(ToolPathPick, TheCentreWeighsEachSegmentsMidpointByItsLength) {
    struct Case {
        const char* what;
        Path path;
        size_t first;
        bool found;
        std::array<double, 3> centre;
    } cases[] = {
        {"equal legs", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, true, {7.5, 2.5, 0}},
        // The box centre would be (15, 5): the long leg pulls the centre to it.
        {"long and short leg", {{0, 0, 0}, {30, 0, 0}, {30, 10, 0}}, 0, true, {18.75, 1.25, 0}},
        {"from the first point on", {{-50, 0, 0}, {0, 0, 0}, {30, 0, 0}, {30, 10, 0}}, 1, true, {18.75, 1.25, 0}},
        {"one point", {{1, 2, 3}}, 0, false, {9, 9, 9}},
        {"no length", {{1, 2, 3}, {1, 2, 3}}, 0, false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        double centre[3] = {9, 9, 9};
        EXPECT_EQ(ToolPathCentre(c.path.size(), c.first, Of(c.path), centre), c.found) << c.what;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], c.centre[size_t(k)], 1e-9) << c.what << " " << k;
    }
}

TEST(ToolPathPick, TheNearestSegmentInTheBoxWinsAndTheFirstOnATie) {
    struct Case {
        const char* what;
        Path path;
        double x, y;
        long picked;
    } cases[] = {
        {"a segment through the click", {{10, 50, 0}, {90, 50, 0}}, 50, 50, 1},
        {"two pixels beside it", {{10, 50, 0}, {90, 50, 0}}, 50, 52.5, 1},
        {"beyond the box", {{10, 50, 0}, {90, 50, 0}}, 50, 54, -1},
        {"past its end", {{10, 50, 0}, {40, 50, 0}}, 50, 50, -1},
        {"the nearer of two crossing", {{10, 50, 0}, {90, 50, 0}, {50, 10, 0.5}, {50, 90, 0.5}}, 50, 50, 3},
        {"the nearer drawn first", {{50, 10, 0.5}, {50, 90, 0.5}, {10, 50, 0}, {90, 50, 0}}, 50, 50, 1},
        {"a tie: the first", {{10, 50, 0}, {90, 50, 0}, {10, 50, 0}, {90, 50, 0}}, 50, 50, 1},
        {"behind the far plane", {{10, 50, -2}, {90, 50, -2}}, 50, 50, -1},
        {"one point", {{50, 50, 0}}, 50, 50, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Pick(c.path, c.x, c.y), c.picked) << c.what;
    // Segments before the first point are not picked.
    EXPECT_EQ(Pick({{10, 50, 0}, {90, 50, 0}, {90, 10, 0}}, 50, 50, 1), -1);
}

TEST(ToolPathPick, APathOfAHundredThousandPointsPicksItsOneSegmentUnderTheClick) {
    // Short steps along a zig-zag below y = 40; one segment crosses (70, 80).
    Path path;
    for (int i = 0; i < 100000; ++i) path.push_back({double(i % 1000) / 10.0, (i / 1000) % 2 ? 30.0 : 10.0, 0});
    const size_t at = 61234;
    path[at - 1] = {70, 70, 0.1};
    path[at] = {70, 90, 0.1};
    EXPECT_EQ(Pick(path, 70, 80), long(at));
    EXPECT_EQ(Pick(path, 20, 60), -1);
}
