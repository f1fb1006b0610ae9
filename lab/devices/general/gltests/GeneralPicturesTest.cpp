// The generated pictures of the general lab's supply chain, drawn offscreen: the switching devices
// look different on and off, and every picture is written into two sheets for a look.
#include "lab/picture/EDevice.h"
#include "lab/picture/gltests/GLTestView.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kRoot = std::string(KT_DIST_DIR) + "/bin/Component/";

std::vector<std::string> Folders(const std::vector<std::string>& classes) {
    std::vector<std::string> folders;
    for (const std::string& c : classes)
        for (const auto& entry : std::filesystem::directory_iterator(kRoot + c))
            if (std::filesystem::exists(entry.path() / "infor2D.txt")) folders.push_back(c + "/" + entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool Load(CEDevice& picture, const std::string& folder) {
    picture.SetSource(folder, 0, 0, kRoot + folder);
    picture.Set2D();
    return picture.LoadPicture() == 1;
}

TEST(GeneralPictures, SwitchesAndBreakersShowTheirPosition) {
    std::vector<std::string> folders = Folders({"Breaker", "Switch"});
    folders.push_back("Button/SwitchKey");
    ASSERT_EQ(folders.size(), 64u);
    CGLTestView view(200, 200);
    ASSERT_TRUE(view.Ready());
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), 2);
        double b[4];
        picture.GetBoundingRect(b);
        QImage frames[2];
        for (int frame = 1; frame <= 2; ++frame) {
            view.Begin(b[0] - 2, b[1] - 2, b[0] + std::max(b[2] - b[0], b[3] - b[1]) + 2, b[1] + std::max(b[2] - b[0], b[3] - b[1]) + 2);
            picture.SetFrame(frame);
            picture.Draw(0, 0, 0);
            frames[frame - 1] = view.Grab();
        }
        int changed = 0;
        for (int y = 0; y < frames[0].height(); ++y)
            for (int x = 0; x < frames[0].width(); ++x) changed += frames[0].pixel(x, y) != frames[1].pixel(x, y);
        EXPECT_GT(changed, 60);
    }
}

// Every picture in each of its frames, row by row, into build/test/pictures.
void Sheet(const std::vector<std::string>& folders, double width, const char* file) {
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

TEST(GeneralPictures, SheetsOfTheGeneratedDevices) {
    Sheet(Folders({"Breaker"}), 900, "general_breakers.png");
    std::vector<std::string> others = Folders({"Switch", "Transformer", "Power"});
    for (const char* f : {"Button/SwitchKey", "IO/RS232", "Sensor/ZSSY1468"}) others.push_back(f);
    Sheet(others, 900, "general_devices.png");
}

}  // namespace
