// The PMC menu's hidden ladder page: the project at the first layout, READ and WRITE, captions.
#include "controllers/fanuc0i/ladder/Fanuc0iPagePLCLadder.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/MessageBox.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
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

    // READ of a number that has no file empties the sheet; a later layout keeps it empty.
    page.ReadProject(bin + "/fanuc0im/PLC_PROJECT/5.plc");
    EXPECT_EQ(sheet.SheetCells()[0].record.code, 0);
    page.RefreshLayout();
    EXPECT_EQ(sheet.SheetCells()[0].record.code, 0);
    ASSERT_TRUE(page.WriteProject(bin + "/fanuc0im/PLC_PROJECT/5.plc"));
    CIniFile written(bin + "/fanuc0im/PLC_PROJECT/5.plc");
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetNumKeys(), 1);
    page.ReadProject(bin + "/fanuc0im/PLC_PROJECT/test.plc");
    EXPECT_EQ(sheet.SheetCells()[7].record.textinfo, "G0008.4");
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

}  // namespace
