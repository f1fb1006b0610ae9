// The tool library dialog and its add and modify dialogs, driven by their controls: refusals with
// one warning each, a tool added and dragged into a pocket, Save and OK into the document.
#include "app/documents/gui/ToolCutterLibDlg.h"

#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/SelTool.h"
#include "models3d/machine/MillingCutter.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

namespace {

// Loading a run program does nothing here, as the tool library needs only the document's tools and
// pockets.
class LibraryDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class ToolCutterLibDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-toollibdlg-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        kt::ResourceRegistry::Instance().SetFolder(std::string(KT_DIST_DIR) + "/bin/res");
        // DeleteSelTool in TearDown is the counterpart of ReplaceSelTool here.
        g_nMagazineKind = 0;
        ReplaceSelTool();
        // Each message text is its own key, so a recorded box names the message that was raised,
        // whatever the language.
        for (const char* key : {"SELTOOL", "MDFTOOL", "DELTOOL", "RADIUSERR", "DIAMETERERR", "LENGTHERR", "TOOLNOERR",
                                "TOOLPARERR"})
            g_LangMain.SetValue("GLOBALSTOOLCUTTER", key, key);
        for (const char* key : {"SAVEFAIL", "TOOLEXIST", "TOOLMOUNTED"}) g_LangMain.SetValue("CLUMOTOOLCUTTERLIB", key, key);
        g_LangMain.SetValue("APPMSG", "NOTNUMBER", "NOTNUMBER");
        g_LangMain.SetValue("TOOL", "FLAT", "Flat");
        g_LangMain.SetValue("TOOL", "BULL", "Bull");
        g_OutputMessages.Clear();
        // The library starts with exactly two flat cutters, numbered 1 and 2, so a tool added by a
        // test is the third, at index 2.
        m_doc.m_toolLibrary.Clear();
        for (int i = 1; i <= 2; ++i) {
            auto tool = std::make_unique<CMillingCutter>();
            tool->m_toolNumber = i;
            tool->m_type = CMillingCutter::FLAT;
            tool->SetName("tool" + std::to_string(i));
            m_doc.m_toolLibrary.Add(std::move(tool));
        }
    }
    void TearDown() override {
        g_LangMain.Reset();
        g_OutputMessages.Clear();
        DeleteSelTool();
        kt::ResourceRegistry::Instance().SetFolder({});
        std::filesystem::remove_all(m_root);
    }
    // Returns the boxes shown since the last call and forgets them. The texts are copied before
    // Clear, and each check sees only what its own step raised.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& r : m_boxes.Shown()) texts.push_back(r.text);
        m_boxes.Clear();
        return texts;
    }
    static void Fill(CToolCutterFieldsDlg& d, const char* number, const char* name, const char* diameter,
                     const char* radius, const char* length) {
        d.Edit(CToolCutterFieldsDlg::NUMBER)->setText(number);
        d.Edit(CToolCutterFieldsDlg::NAME)->setText(QString::fromUtf8(name));
        d.Edit(CToolCutterFieldsDlg::DIAMETER)->setText(diameter);
        d.Edit(CToolCutterFieldsDlg::RADIUS)->setText(radius);
        d.Edit(CToolCutterFieldsDlg::LENGTH)->setText(length);
    }

    std::string m_root;
    CStateParams m_state;
    LibraryDocument m_doc;
    kt::RecordingMessageBoxSink m_boxes;
    // Declared after m_boxes, so it is destroyed first and the recorder is no longer in use when
    // it goes.
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
};

TEST_F(ToolCutterLibDlgTest, TheFieldsDialogRefusesWithOneWarningEachAndKeepsTheDialogOpen) {
    CToolCutterFieldsDlg dialog(false, nullptr);
    // Called by hand, since the dialog is only shown here and not run modally.
    dialog.OnInitDialog();
    dialog.show();
    // A flat cutter has no corner radius to enter. The field opens once the type is BULL.
    EXPECT_FALSE(dialog.Edit(CToolCutterFieldsDlg::RADIUS)->isEnabled());
    QTest::mouseClick(dialog.TypeButton(CMillingCutter::BULL), Qt::LeftButton);
    EXPECT_TRUE(dialog.Edit(CToolCutterFieldsDlg::RADIUS)->isEnabled());
    // The radius may be at most half the diameter: 10 / 2 = 5, so 5.01 is refused, while 5 is
    // accepted further down.
    Fill(dialog, "1", "bull", "10", "5.01", "80");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TOOLPARERR"});
    EXPECT_EQ(g_OutputMessages.Size(), 1u);
    // A field without a number is named at once and counts no warning.
    dialog.Edit(CToolCutterFieldsDlg::DIAMETER)->setText("1O");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"NOTNUMBER"});
    // Still the one entry from the radius refusal, so the box for a field that is not a number
    // added none.
    EXPECT_EQ(g_OutputMessages.Size(), 1u);
    dialog.Edit(CToolCutterFieldsDlg::DIAMETER)->setText("10");
    dialog.Edit(CToolCutterFieldsDlg::RADIUS)->setText("5");
    // A long Chinese name is cut at a character's end within the record's 63 bytes.
    dialog.Edit(CToolCutterFieldsDlg::NAME)->setText(QString(40, QChar(0x5200)));
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Boxes().empty());
    // In code page 936 the character takes 2 bytes, so 40 of them need 80. Within 63 bytes 31 fit,
    // which makes 62, and a 32nd would need 64.
    EXPECT_EQ(dialog.m_fields.name.size(), 62u);
    EXPECT_DOUBLE_EQ(dialog.m_fields.radius, 5.0);
}

TEST_F(ToolCutterLibDlgTest, AToolAddedDraggedIntoAPocketAndCommittedReachesTheDocument) {
    const std::string library = m_root + "/tool.lib";
    {
        CLumoToolCutterLib dialog(m_doc, {}, nullptr);
        // Set before anything is saved, so that Save writes into the test's folder.
        dialog.m_libraryPath = library;
        int redraws = 0;
        dialog.m_redraw = [&] { ++redraws; };
        dialog.show();
        QTreeWidget* tools = dialog.ToolList();
        QTreeWidget* magazine = dialog.MagazineList();
        ASSERT_EQ(tools->topLevelItemCount(), 2);
        EXPECT_EQ(magazine->topLevelItemCount(), 25);
        // Hidden columns still hold their texts: the feed in column 7 is read below.
        for (int c : {1, 6, 7}) EXPECT_TRUE(tools->isColumnHidden(c)) << c;
        // Modify and delete without a selection.
        QTest::mouseClick(dialog.Button(1018), Qt::LeftButton);
        QTest::mouseClick(dialog.Button(1019), Qt::LeftButton);
        EXPECT_EQ(Boxes(), (std::vector<std::string>{"SELTOOL", "SELTOOL"}));

        // Stands in for running the add dialog modally, which would wait for a user. It fills the
        // fields, presses OK and returns the result that the library dialog goes by.
        dialog.m_runFieldsDialog = [](CToolCutterFieldsDlg& d) {
            d.show();
            QTest::mouseClick(d.TypeButton(CMillingCutter::BULL), Qt::LeftButton);
            Fill(d, "9", "end mill 20", "20", "2", "100");
            d.Edit(CToolCutterFieldsDlg::FEED)->setText("123.456");
            QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton);
            return d.result();
        };
        QTest::mouseClick(dialog.Button(1017), Qt::LeftButton);
        ASSERT_EQ(tools->topLevelItemCount(), 3);
        QTreeWidgetItem* added = tools->topLevelItem(2);
        EXPECT_EQ(added->text(0), "009");
        EXPECT_EQ(added->text(2), "Bull");
        EXPECT_EQ(added->text(4), "20.00");
        // The list rounds to two decimals, 123.456 to 123.46, but the record keeps the full value,
        // as the check on the document shows.
        EXPECT_EQ(added->text(7), "123.46");
        tools->setCurrentItem(added);
        const QPixmap shown = dialog.TypePicture()->pixmap();
        EXPECT_FALSE(shown.isNull());
        // The whole picture, the tool's tip included, lies within the frame.
        EXPECT_LE(shown.width(), dialog.TypePicture()->contentsRect().width());
        EXPECT_LE(shown.height(), dialog.TypePicture()->contentsRect().height());

        // Dragged onto pocket 11.
        dialog.BeginDrag(2);
        // Rows count from 0, so row 10 is pocket 11 and matches m_pPocket[10].
        QTreeWidgetItem* pocket = magazine->topLevelItem(10);
        // The row has to be scrolled into view first, or its rectangle could lie outside the
        // visible part. The point is then mapped to the dialog, whose coordinates DragTo and
        // DropAt take.
        magazine->scrollToItem(pocket);
        const QPoint at = magazine->viewport()->mapTo(&dialog, magazine->visualItemRect(pocket).center());
        dialog.DragTo(at);
        dialog.DropAt(at);
        EXPECT_FALSE(dialog.IsDragging());
        EXPECT_EQ(pocket->text(1), "009");
        ASSERT_NE(m_doc.m_pPocket[10], nullptr);
        // A second drop of the same tool is refused and keeps the drag.
        dialog.BeginDrag(2);
        dialog.DropAt(at);
        EXPECT_TRUE(dialog.IsDragging());
        EXPECT_EQ(Boxes(), std::vector<std::string>{"TOOLEXIST"});
        dialog.DropAt(QPoint(-50, -50));  // off every row: the drag ends
        EXPECT_FALSE(dialog.IsDragging());

        QTest::mouseClick(dialog.Button(1077), Qt::LeftButton);
        EXPECT_TRUE(Boxes().empty());
        // The good file was written just before, so the failed save into a missing folder leaves
        // it as it is, and it can be loaded at the end.
        dialog.m_libraryPath = m_root + "/no/such/folder/tool.lib";
        QTest::mouseClick(dialog.Button(1077), Qt::LeftButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"SAVEFAIL"});
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // One redraw for the whole session: neither the drops nor the saves caused one of their
        // own beside the commit.
        EXPECT_EQ(redraws, 1);
    }
    // The dialog is gone; the document names the committed records (read under ASan).
    ASSERT_EQ(m_doc.m_toolLibrary.m_tools.size(), 3u);
    ASSERT_NE(m_doc.m_pPocket[10], nullptr);
    EXPECT_EQ(m_doc.m_pPocket[10]->m_toolNumber, 9);
    EXPECT_DOUBLE_EQ(m_doc.m_pPocket[10]->m_feedRate, 123.456);
    // The same object, not an equal copy: the pocket must point into the document's own library,
    // since the dialog and its records are gone.
    EXPECT_EQ(m_doc.m_pPocket[10], m_doc.m_toolLibrary.Find(9));
    // The program's tool call of pocket 11 finds it.
    EXPECT_EQ(m_doc.FindCutterByTNumber(11), m_doc.m_toolLibrary.Find(9));
    CMillingToolLibrary saved;
    EXPECT_EQ(saved.Load(library), 3);
    EXPECT_EQ(saved.m_tools[2]->Name(), "end mill 20");
}

// A tool modified after the view built its lists (mounted, then modified, then OK) is drawn at
// its new size.
TEST(ToolLibraryViewTest, AToolModifiedAfterItWasDrawnIsDrawnAtItsNewSize) {
    const std::string savedFolder = GetAppDirectory();
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    // Draws the tool at drawnFirst, then changes it to diameter and returns the second picture.
    // With equal values nothing changes in between, which gives the reference picture.
    auto frame = [](double diameter, double drawnFirst) {
        CLumoMillingDoc doc;
        doc.m_toolLibrary.Clear();
        auto tool = std::make_unique<CMillingCutter>();
        tool->m_type = CMillingCutter::FLAT;
        tool->m_diameter = drawnFirst;
        // The plain pointer is taken before the tool is moved into the library. The move leaves
        // the object where it is, so the pointer stays good.
        doc.m_pCutter = tool.get();
        doc.m_toolLibrary.Add(std::move(tool));
        CLumoMillingView view(&doc);
        view.resize(320, 240);
        view.show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        for (int id : {30109, 30109, 30089}) view.OnViewCommand(id);  // the tool alone
        // This picture is dropped. Grabbing it makes the view draw the tool at its first size, so
        // there is something out of date to replace.
        view.grabFramebuffer();
        doc.m_pCutter->m_diameter = diameter;
        view.ToolLibraryMachine().prepareTool(*doc.m_pCutter);
        return view.grabFramebuffer();
    };
    const QImage wide = frame(60, 60);
    // Shows that the size can be seen in the picture at all. Without this, the next check would
    // also pass if no tool were drawn.
    EXPECT_NE(frame(10, 10), wide) << "the diameter shows";
    EXPECT_EQ(frame(60, 10), wide);
    SetAppDirectory(savedFolder);
}

// The library's magazine is the machining centre's: the command opens it on the mills only.
TEST(ToolLibraryViewTest, TheToolLibraryOpensOnTheMillsOnly) {
    const std::string savedFolder = GetAppDirectory();
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    const int savedKind = GetCurrentMachineKind();
    CLumoMillingDoc doc;
    CLumoMillingView view(&doc);
    for (const auto& [kind, opens] : {std::pair{3, true}, {1, true}, {4, false}, {5, false}, {8, false}}) {
        SetCurrentMachineKind(kind);
        bool opened = false;
        // A modal dialog would block OnToolLibrary. The timer fires inside the dialog's own event
        // loop, notes that it opened and closes it.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<CLumoToolCutterLib*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        view.OnToolLibrary();
        // Where no dialog opened, the timer is still waiting. It has to fire now, while the
        // variable it refers to still exists, and not in the next round.
        QApplication::processEvents();
        EXPECT_EQ(opened, opens) << "machine kind " << kind;
    }
    SetCurrentMachineKind(savedKind);
    DeleteSelTool();
    SetAppDirectory(savedFolder);
}

}  // namespace
