// Every control filled with sample rows in one window; with KT_CONTROLS_SHOT set the window is
// shown for a look and saved to that PNG file.
#include "server/controls/gui/NeuListCtrl.h"
#include "server/controls/gui/QuickList.h"
#include "server/controls/gui/TreeCtrlEx.h"
#include "server/controls/gui/TreeListCtrl.h"
#include "server/core/ServerGlobals.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

TEST(ControlsHarness, EveryControlWithSampleRows) {
    // The shipped English texts.
    g_LangIni.Reset();
    g_LangIni.SetPath(KT_SOURCE_DIR "/data/common/lang/lang_en_server.ini");
    ASSERT_TRUE(g_LangIni.ReadFile());
    // Proves the file was really read; the Yes and No cells further down are written in this
    // language.
    ASSERT_EQ(ServerText("CNeuListCtrl", "sTemp"), "Yes");
    QWidget window;
    window.setWindowTitle("Server controls");
    auto* grid = new QGridLayout(&window);

    auto* quick = new CQuickList;
    quick->InsertColumn(0, "Student", 0, 140);
    quick->InsertColumn(1, "Class", 0, 90);
    quick->InsertColumn(2, "Progress", 2, 140);
    const char* names[] = {"Zhang Wei", "Li Na", "Wang & Co", "Liu Yang", "Chen Jie"};
    // The quick list stores no texts; it asks for one cell at a time by row and column. The
    // captured names array has five entries, so the item count below must not exceed five.
    quick->getItemData = [&](QuickListItemData& d) {
        if (d.column == 0) {
            d.text = names[d.item];
            d.hasCheckBox = true;
            d.checked = d.item % 2 == 0;
        } else if (d.column == 1) {
            d.text = "CNC-" + std::to_string(d.item + 1);
        } else {
            d.progressMax = 100;
            // Rows 0 to 4 show 10, 30, 50, 70 and 90 of 100.
            d.progressValue = 20 * d.item + 10;
            d.text = std::to_string(d.progressValue) + " %";
        }
        d.toolTip = d.text;
    };
    quick->SetItemCount(5);
    quick->selectRow(1);

    auto* treeList = new CTreeListCtrl;
    treeList->InsertColumn(0, "Item", 0, 140);
    for (int c = 1; c < 5; ++c) treeList->InsertColumn(c, "Col" + std::to_string(c), 1, 70);
    QTreeWidgetItem* root = treeList->InsertItem("Dimensions");
    treeList->SetItemBold(root, true);
    // The rows are out of order on purpose for the sort: Item2 must come before Item9 and Item10,
    // which a plain text comparison would not give. The long name tries the fitting into column 0.
    const char* rows[][5] = {{"Item9", "10.00", "0.05", "-0.05", "5"},
                             {"Item10", "25.50", "0.10", "-0.10", "10"},
                             {"Item2", "8.00", "0.02", "0.00", "4"},
                             {"VeryLongMeasurementName", "100.000", "0.500", "-0.500", "20"}};
    for (const auto& r : rows) {
        QTreeWidgetItem* item = treeList->InsertItem(r[0], root);
        for (int c = 1; c < 5; ++c) treeList->SetItemText(item, c, r[c]);
    }
    // Sorting takes the children out of the tree and puts them back, so the expanding and the
    // choice of the current item come afterwards. child(1) is then the second row in sorted order.
    treeList->SortChildren(0, true, root);
    root->setExpanded(true);
    treeList->setCurrentItem(root->child(1));

    auto* neu = new CNeuListCtrl;
    neu->setColumnCount(6);
    neu->setHorizontalHeaderLabels({"User", "Name", "Manage", "Exam", "Grade", "Upload"});
    neu->setRowCount(4);
    const char* users[] = {"teacher", "s001", "s002", "s003"};
    for (int r = 0; r < 4; ++r) {
        neu->SetCellText(r, 0, users[r]);
        neu->SetCellText(r, 1, std::string("Name ") + char('A' + r));
        // A chequered pattern: row 0 reads No, Yes, No, Yes from column 2 on, and row 1 the
        // reverse.
        for (int c = 2; c < 6; ++c) neu->SetCellText(r, c, (r + c) % 2 ? "Yes" : "No");
    }
    for (int c = 2; c < 6; ++c) neu->AddEditor(ListControlInfo::CheckBox, c);
    for (int c = 0; c < 6; ++c) neu->setColumnWidth(c, c < 2 ? 80 : 60);

    auto* multi = new CTreeCtrlEx;
    for (const char* lib : {"Milling", "Turning", "Wiring"}) {
        auto* top = new QTreeWidgetItem(multi, {lib});
        for (int k = 1; k <= 3; ++k) new QTreeWidgetItem(top, {QString("%1 paper %2").arg(lib).arg(k)});
    }
    multi->expandAll();

    // The controls were made without a parent; the layout hands them to the window, which deletes
    // them with itself.
    grid->addWidget(new QLabel("Quick list"), 0, 0);
    grid->addWidget(quick, 1, 0);
    grid->addWidget(new QLabel("Tree list"), 0, 1);
    grid->addWidget(treeList, 1, 1);
    grid->addWidget(new QLabel("List with editors"), 2, 0);
    grid->addWidget(neu, 3, 0);
    grid->addWidget(new QLabel("Multi-selection tree"), 2, 1);
    grid->addWidget(multi, 3, 1);
    window.resize(1000, 620);
    window.show();
    // Visibility and cell rectangles count below, so the window has to be on screen before the
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Puts the editors on row 1. Editor(0), checked below, is the first one added, the check box
    // of column 2.
    neu->OnClick(1, 0);
    // The plain click selects one paper and the two Ctrl clicks add one from the same branch and
    // one from another, which makes the 3 expected below.
    multi->ClickSelect(multi->topLevelItem(0)->child(0), Qt::NoModifier);
    multi->ClickSelect(multi->topLevelItem(0)->child(2), Qt::ControlModifier);
    multi->ClickSelect(multi->topLevelItem(1)->child(1), Qt::ControlModifier);
    quick->setFocus();

    EXPECT_EQ(multi->GetSelectedCount(), 3);
    EXPECT_TRUE(neu->Editor(0)->window->isVisible());
    EXPECT_EQ(treeList->GetItemText(root->child(0), 0), "Item2");
    auto menu = quick->MenuAt(quick->visualRect(quick->model()->index(0, 0)).center());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "Select in batch");
    EXPECT_EQ(menu->actions()[1]->text(), "Clear selection");

    if (const char* shot = std::getenv("KT_CONTROLS_SHOT")) {
        // Gives the controls time to finish painting before the window is grabbed.
        QTest::qWait(300);
        window.grab().save(shot);
        // KT_CONTROLS_WAIT holds the window open for that many milliseconds; unset, it counts as
        // 0.
        QTest::qWait(std::getenv("KT_CONTROLS_WAIT") ? std::atoi(std::getenv("KT_CONTROLS_WAIT")) : 0);
    }
}
