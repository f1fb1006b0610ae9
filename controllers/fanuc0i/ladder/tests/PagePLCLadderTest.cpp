// The PMC menu's hidden ladder page: the project at the first layout of either unit, READ and
// WRITE, captions.
#include "controllers/fanuc0i/ladder/Fanuc0iPagePLCLadder.h"

#include "controllers/fanuc0i/ladder/FunctionElementList.h"
#include "controllers/fanuc0i/ladder/PLCEleImageStatic.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/MessageBox.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

TEST(PagePLCLadder, TheProjectComesAtTheFirstLayoutAndReadReplacesIt) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    QTemporaryDir dir;
    const std::string bin = dir.path().toStdString();
    std::filesystem::create_directories(bin + "/fanuc0im/PLC_PROJECT");
    std::filesystem::copy_file(KT_DIST_DIR "/bin/fanuc0im/PLC_PROJECT/test.plc", bin + "/fanuc0im/PLC_PROJECT/test.plc");
    SetAppDirectory(bin);
    CPLCEleList sheet(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    std::map<int, std::string> captions;
    int pressed = 0;
    CFanuc0iPagePLCLadder::Host host;
    host.setCaption = [&captions](int n, int, int, const std::string& caption) { captions[n] = caption; };
    host.highlightSoftKey = [&pressed](int n) { pressed = n; };
    CFanuc0iPagePLCLadder page(std::move(host), sheet, nullptr);
    page.resize(330, 200);
    page.OnInitDialog();
    page.RefreshLayout();
    EXPECT_EQ(sheet.SheetCells()[0].record.textinfo, "X0008.4");
    EXPECT_EQ(sheet.WindowCells()[1].x, (330 - 10) / 8);

    // READ of a number that has no file, or of a file that is no project, keeps the sheet: the
    // WRITE after it saves the project, not an empty sheet.
    std::ofstream(bin + "/fanuc0im/PLC_PROJECT/6.plc") << "not a project\n";
    for (const char* name : {"5.plc", "6.plc"}) {
        EXPECT_FALSE(page.ReadProject(bin + "/fanuc0im/PLC_PROJECT/" + name)) << name;
        EXPECT_EQ(sheet.SheetCells()[0].record.textinfo, "X0008.4") << name;
    }
    page.RefreshLayout();
    EXPECT_EQ(sheet.SheetCells()[0].record.textinfo, "X0008.4");
    // The other unit's page on the same sheet keeps the project, and carries its own cells.
    CFanuc0iPagePLCLadder other({}, sheet, nullptr);
    other.resize(400, 200);
    other.OnInitDialog();
    other.RefreshLayout();
    EXPECT_EQ(sheet.SheetCells()[0].record.textinfo, "X0008.4");
    EXPECT_EQ(other.Cells().size(), size_t(CPLCEleList::kWindowCells));
    ASSERT_TRUE(page.WriteProject(bin + "/fanuc0im/PLC_PROJECT/5.plc"));
    CIniFile written(bin + "/fanuc0im/PLC_PROJECT/5.plc");
    ASSERT_TRUE(written.ReadFile());
    EXPECT_GT(written.GetNumKeys(), 1);
    // A project read replaces the sheet.
    sheet.SheetCells()[7].record.textinfo = "R0001.0";
    sheet.SheetCells()[799].record.code = 3;
    EXPECT_TRUE(page.ReadProject(bin + "/fanuc0im/PLC_PROJECT/test.plc"));
    EXPECT_EQ(sheet.SheetCells()[7].record.textinfo, "G0008.4");
    EXPECT_EQ(sheet.SheetCells()[799].record.code, 0);
    page.RefreshLayout();
    EXPECT_EQ(sheet.SheetCells()[7].record.textinfo, "G0008.4");

    page.RefreshCaptions();
    EXPECT_EQ(captions, (std::map<int, std::string>{{1, "SEARCH"}, {2, "ADRESS"}, {3, "TRIGER"}, {4, "WINDOW"}, {5, ""}}));
    EXPECT_EQ(pressed, 1);
    page.displayFlag = 0;
    page.RefreshCaptions();
    EXPECT_EQ(captions, (std::map<int, std::string>{{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, "FUNCTN"}}));
    EXPECT_TRUE(boxes.Shown().empty());
    SetAppDirectory("");
}

// The page fills the shared list's function elements and carries the sheet's 56 window cells where
// the sheet placed them, painting its project: the shipped rung's contact in the first cell,
// nothing once a READ emptied it.
TEST(PagePLCLadder, SharedFunctionsAndWindowCellsPaintingTheProject) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    SetAppDirectory(KT_DIST_DIR "/bin");
    CPLCEleList sheet(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    CPLCEleList shared(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    // The program's list is read once; an earlier test of this process may have read none.
    ASSERT_TRUE(ladder::FunctionElements().Load(KT_DIST_DIR "/bin/fanuc0im/SelectEle.ini"));
    CFanuc0iPagePLCLadder page({}, sheet, nullptr, &shared);
    page.resize(330, 240);
    page.OnInitDialog();
    // The function elements the ladder screens share, on the second list.
    ASSERT_EQ(shared.functionElements.size(), 60u);
    EXPECT_EQ(shared.functionElements[0].name, "END1");
    EXPECT_TRUE(sheet.functionElements.empty());
    page.RefreshLayout();
    ASSERT_EQ(page.Cells().size(), 56u);
    const int w = (330 - 10) / 8, h = (w / 3) * 2 + 3;
    for (int i : {0, 9, 55}) {
        const CPLCEleImageStatic* cell = page.Cells()[size_t(i)];
        EXPECT_EQ(cell->parentWidget(), &page);
        EXPECT_EQ(cell->objectName(), QStringLiteral("plcCell%1").arg(30000 + i));
        EXPECT_EQ(cell->geometry(), QRect(i % 8 * w, i / 8 * h, w, h)) << i;
        EXPECT_TRUE(cell->isVisibleTo(&page));
    }
    // Cell 0 holds a normally open contact: plates at 3/8 and 5/8 of the width, a gap between.
    const int mid = h / 8 * 4;
    auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    QImage shot = page.grab().toImage();
    EXPECT_TRUE(dark(shot, 0, mid) && dark(shot, 3 * (w / 8), mid) && dark(shot, 5 * (w / 8), mid));
    EXPECT_FALSE(dark(shot, 4 * (w / 8), mid));
    EXPECT_TRUE(dark(shot, w + w / 2, mid));  // the line of cell 1

    // A READ that finds no file leaves the cells drawn as they were.
    EXPECT_FALSE(page.ReadProject(KT_DIST_DIR "/bin/fanuc0im/PLC_PROJECT/none.plc"));
    shot = page.grab().toImage();
    EXPECT_TRUE(dark(shot, 3 * (w / 8), mid) && dark(shot, w + w / 2, mid));
    EXPECT_TRUE(dark(shot, 0, mid));  // the left rail
    EXPECT_TRUE(boxes.Shown().empty());
    SetAppDirectory("");
}

}  // namespace
