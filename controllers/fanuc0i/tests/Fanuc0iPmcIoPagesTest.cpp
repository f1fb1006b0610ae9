// The PMC I/O module and I/O PROGRAM screens over the shipped files.
#include "controllers/fanuc0i/Fanuc0iPagePLCIO.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIOPrm.h"

#include "common/AppGlobals.h"
#include "ui/SkinListCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(PmcIoPages, TheModuleListSearchesAndTakesAnAssignment) {
    std::string keyIn;
    CFanuc0iPagePLCIO::Host host;
    // The exchange hands the typed text over and empties it in one step, so a text serves one
    // input only. The lambda holds keyIn by reference, so keyIn has to outlive the page.
    host.takeKeyIn = [&keyIn] { return std::exchange(keyIn, std::string()); };
    CFanuc0iPagePLCIO page(std::move(host), nullptr);
    page.resize(400, 200);
    page.OnInitDialog(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/pmc_io.ini");
    CSkinListCtrl& list = page.List();
    EXPECT_EQ(list.GetItemText(0, 0), "ADDRESS");
    EXPECT_EQ(list.GetItemText(3, 0), "Y000");  // the page of Y000: X126, X127, Y000 ...
    keyIn = "Y8";
    page.OnSearch();
    // The row checks below read fixed rows, so a wrong row count ends the test here.
    ASSERT_EQ(list.GetItemCount(), 10);
    EXPECT_EQ(list.GetItemText(2, 0), "Y008");
    EXPECT_EQ(list.GetItemText(2, 4), "OC02I");
    page.MoveRowDown();  // row 2: Y008
    // The dots split the text over the columns of the selected row: 1 goes to column 1, 3 to
    // column 3, and AB replaces OC02I in column 4.
    keyIn = "1.2.3.AB";
    page.OnInputModule();
    EXPECT_EQ(list.GetItemText(2, 1), "1");
    EXPECT_EQ(list.GetItemText(2, 3), "3");
    EXPECT_EQ(list.GetItemText(2, 4), "AB");
    EXPECT_EQ(keyIn, "");
}

TEST(PmcIoPages, TheIoProgramWritesTheNumberedProject) {
    // The directory is global and becomes the front of the path checked below; it is emptied again
    // at the end so that other tests do not inherit it.
    SetAppDirectory("/opt/kt");
    std::map<int, std::string> captions;
    std::vector<std::string> written;
    std::string keyIn;
    CFanuc0iPagePLCIOPrm::Host host;
    host.setCaption = [&captions](int n, const std::string& text) { captions[n] = text; };
    host.takeKeyIn = [&keyIn] { return std::exchange(keyIn, std::string()); };
    // Records the path and reports success, so nothing is written to disk.
    host.project.writeProject = [&written](const std::string& path) {
        written.push_back(path);
        return true;
    };
    CFanuc0iPagePLCIOPrm page(std::move(host), nullptr);
    page.resize(400, 200);
    page.OnInitDialog(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/pmc_io_prm.ini");
    EXPECT_EQ(page.List().GetItemText(0, 2), "M-CARD");
    EXPECT_EQ(captions[3], "M-CARD");
    EXPECT_EQ(captions[7], "+");
    page.OnCursorDown();
    // The soft key captions follow the cursor: the same key read M-CARD one row higher.
    EXPECT_EQ(captions[3], "WRITE");
    page.OnCursorDown();
    page.OnCursorDown();
    page.OnExec();
    EXPECT_EQ(page.StatusText(), "I/O WRITE ERROR 30");  // file number 0
    keyIn = "3";
    page.OnInput();
    EXPECT_EQ(page.List().GetItemText(6, 2), "3");
    page.OnExec();
    // The comparison is with the whole list, so it also proves that the refused attempt with file
    // number 0 wrote nothing.
    EXPECT_EQ(written, std::vector<std::string>{"/opt/kt/fanuc0im/PLC_PROJECT/3.plc"});
    // A successful write also clears the error left by the first attempt.
    EXPECT_EQ(page.StatusText(), "");
    SetAppDirectory("");
}

}  // namespace
