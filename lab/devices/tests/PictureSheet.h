#pragma once
// The device picture tests: the generated component folders loaded as the lab loads them, the
// difference between two frames, and sheets of pictures in all their frames written into
// build/test/pictures for a look.
#include "graphics/tests/GLTestView.h"
#include "lab/picture/EDevice.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace device_pictures {

inline const std::string& Root() {
    static const std::string root = std::string(KT_DIST_DIR) + "/bin/Component/";
    return root;
}

// The device folders of the classes ("Breaker", ...), sorted.
inline std::vector<std::string> Folders(const std::vector<std::string>& classes) {
    std::vector<std::string> folders;
    for (const std::string& c : classes)
        for (const auto& entry : std::filesystem::directory_iterator(Root() + c))
            if (std::filesystem::exists(entry.path() / "infor2D.txt")) folders.push_back(c + "/" + entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

inline bool Load(CEDevice& picture, const std::string& folder) {
    picture.SetSource(folder, 0, 0, Root() + folder);
    picture.Set2D();
    return picture.LoadPicture() == 1;
}

// How many pixels differ between two frames of the picture, each drawn alone in a square view.
inline int FrameDifference(CGLTestView& view, CEDevice& picture, int first, int second) {
    double b[4];
    picture.GetBoundingRect(b);
    const double side = std::max(b[2] - b[0], b[3] - b[1]);
    QImage frames[2];
    for (int i = 0; i < 2; ++i) {
        view.Begin(b[0] - 2, b[1] - 2, b[0] + side + 2, b[1] + side + 2);
        picture.SetFrame(i ? second : first);
        picture.Draw(0, 0, 0);
        frames[i] = view.Grab();
    }
    int changed = 0;
    for (int y = 0; y < frames[0].height(); ++y)
        for (int x = 0; x < frames[0].width(); ++x) changed += frames[0].pixel(x, y) != frames[1].pixel(x, y);
    return changed;
}

// Each folder's picture has the frame count given, and every frame looks different from the
// first.
struct FramedFolder {
    const char* folder;
    int frames;
};
inline void ExpectFramesDiffer(const std::vector<FramedFolder>& devices) {
    CGLTestView view(200, 200);
    ASSERT_TRUE(view.Ready());
    for (const FramedFolder& d : devices) {
        SCOPED_TRACE(d.folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, d.folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), d.frames);
        for (int f = 2; f <= d.frames; ++f) EXPECT_GT(FrameDifference(view, picture, 1, f), 20) << f;
    }
}

// Every picture in each of its frames, row by row, into build/test/pictures/<file>.
inline void Sheet(const std::vector<std::string>& folders, double width, const char* file) {
    std::vector<CEDevice> pictures(folders.size());
    // Lay out first: each device with its frames side by side, rows of the sheet's width.
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    double x = 6, y = 6, rowHeight = 0;
    for (size_t i = 0; i < folders.size(); ++i) {
        ASSERT_TRUE(Load(pictures[i], folders[i])) << folders[i] << ": " << pictures[i].GetLoadError();
        double b[4];
        pictures[i].GetBoundingRect(b);
        const double w = (b[2] - b[0] + 4) * pictures[i].GetFrameCount() + 6, h = b[3] - b[1] + 8;
        if (x + w > width) {
            x = 6;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const double height = y + rowHeight + 6, scale = 3;
    CGLTestView view(int(width * scale), int(height * scale));
    ASSERT_TRUE(view.Ready());
    view.Begin(0, 0, width, height);
    for (size_t i = 0; i < folders.size(); ++i) {
        double b[4];
        pictures[i].GetBoundingRect(b);
        for (int frame = 1; frame <= pictures[i].GetFrameCount(); ++frame) {
            glPushMatrix();
            glTranslated(places[i].x + (frame - 1) * (b[2] - b[0] + 4) - b[0], height - places[i].y - b[3], 0);
            pictures[i].SetFrame(frame);
            pictures[i].Draw(0, 0, 0);
            glPopMatrix();
        }
    }
    const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(view.Grab().save(folder + "/" + file));
}

}  // namespace device_pictures
