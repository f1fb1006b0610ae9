// The ladder screen's window over the shipped ladder: what it reads, its soft-key labels, the
// instruction list and a contact and a coil inserted in the editor.
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"

#include "controllers/fanuc0i/pmc/PlcSignalTable.h"
#include "platform/MessageBox.h"
#include "ui/CNCListCtrl.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(LadderPage, TheShippedLadderUsesThePmcTablesAddressesAndIsEdited) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    std::map<int, CLadderListModel::Caption> labels;
    CFanuc0iMPagePLCLadder::Host host;
    host.setCaption = [&labels](int n, const CLadderListModel::Caption& key) { labels[n] = key; };
    host.functionList = [] {
        std::vector<std::pair<std::string, int>> list;
        for (int i = 0; i < 17; ++i) list.emplace_back("F" + std::to_string(i), 100 + i);
        return list;
    };
    CFanuc0iMPagePLCLadder page(std::move(host), nullptr);
    page.OnInitDialog(KT_SOURCE_DIR "/data/bin/PLC.ini");
    page.Layout(0, 0, 320, 190);
    EXPECT_TRUE(boxes.Shown().empty());
    CLadderListModel& model = page.Model();
    ASSERT_EQ(model.Nets().size(), 11u);
    fanuc0i::CPlcSignalTable table;
    ASSERT_TRUE(table.LoadSignalTable(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/pmc_status_addr.ini"));
    int contacts = 0;
    for (const auto& net : model.Nets()) {
        for (const auto& e : net->Elements()) {
            if (e->address.empty()) continue;
            ++contacts;
            const size_t dot = e->address.find('.');
            ASSERT_NE(dot, std::string::npos) << e->address;
            const int byte = std::stoi(e->address.substr(1, dot - 1)), bit = std::stoi(e->address.substr(dot + 1));
            EXPECT_TRUE(table.SetSignal(e->address.substr(0, 1), byte, bit, 1)) << e->address;
        }
    }
    EXPECT_GE(contacts, 30);
    page.Refresh();
    EXPECT_EQ(labels[1].text, "SEARCH");
    EXPECT_EQ(labels[5].text, "");

    // The editor on the closing net: a contact, then a coil with its lines.
    page.SetDisplayMode(0);
    const int closing = model.Nets().back()->GetStartRow();
    for (int i = 0; i < closing; ++i) page.OnKeyDown();
    page.Refresh();
    EXPECT_EQ(labels[1].picture, 1);
    EXPECT_EQ(labels[4].picture, 4);
    EXPECT_EQ(labels[5].text, "COMAND");
    page.OnSoftKey(1);
    page.OnCursorRight();
    page.OnSoftKey(3);
    const CPLCNet* net = model.CurrentNet();
    ASSERT_NE(net, nullptr);
    ASSERT_NE(net->ElementAt(closing, 0, 0), nullptr);
    EXPECT_EQ(net->ElementAt(closing, 0, 0)->kind, CPLCElementBase::kNormalOpen);
    EXPECT_EQ(net->ElementAt(closing, 7, 0)->kind, CPLCElementBase::kCoil);
    EXPECT_EQ(net->ElementAt(closing, 3, 0)->kind, CPLCElementBase::kLineH);
    // On screen, with the cursor moved off it: the coil's circle right of the lines.
    page.OnCursorLeft();
    const QImage shot = page.grab().toImage();
    const int y = 22 * model.viewRow + 11 + 2;
    EXPECT_LT(qGray(shot.pixel(36 * 3 + 20, y)), 128);   // a line
    EXPECT_LT(qGray(shot.pixel(36 * 6 + 20, y)), 128);   // the cursor cell
    EXPECT_LT(qGray(shot.pixel(36 * 7 + 12, y)), 128);   // the coil's left side
    EXPECT_GT(qGray(shot.pixel(36 * 7 + 18, y)), 128);   // inside the coil
    // COMAND shows the instruction list, "+" the ladder again.
    page.OnSoftKey(5);
    EXPECT_TRUE(page.List().isVisibleTo(&page));
    EXPECT_EQ(page.List().GetItemText(0, 1), "NO.");
    EXPECT_EQ(page.List().GetItemCount(), 16);  // the titles and fifteen rows a column
    EXPECT_EQ(page.List().GetItemText(1, 0), "F0");
    EXPECT_EQ(page.List().GetItemText(15, 1), "114");
    EXPECT_EQ(page.List().GetItemText(1, 2), "F15");
    EXPECT_EQ(page.List().GetItemText(2, 3), "116");
    page.OnSoftKeyNext();
    EXPECT_FALSE(page.List().isVisibleTo(&page));
    page.Refresh();
    EXPECT_EQ(labels[1].picture, 0);
    EXPECT_EQ(labels[5].text, "FUNCTN");
}

}  // namespace
