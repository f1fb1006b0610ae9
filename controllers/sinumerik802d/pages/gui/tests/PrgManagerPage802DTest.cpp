// The 802D PROGRAM MANAGER page on the screen: the list of the store, a program executed names it
// on the POSITION strip, an opened or new program reaches the PROGRAM editor, and the views show
// their windows and labels, the forms standing clear of the list in front of it.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManager.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManagerDlgs.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary application tree, a program store holding DEMO and PART, and a
// built screen standing on the program manager area. The language table, program buffer, work
// path, page factory and sinks are process-wide, so TearDown has to undo what SetUp and the test
// left in them, or the next test would start with it. The tests press keys on the screen and then
// look at the widgets, the shared buffer and the files on disk.
class PrgManagerPage802D : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-802d-manager-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        fs::create_directories(m_root + "/bin/802sem/NC");
        SetAppDirectory(m_root + "/bin");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        // A fatal failure inside SetUp keeps the test body from running, so labels are never
        // compared against an unread language table.
        ASSERT_TRUE(g_LangMain.ReadFile());
        state = std::make_unique<CStateParams>();
        state->SetControllerFolder("802sem");
        std::string message;
        ASSERT_EQ(state->NewProgram("DEMO", message), 1);
        ASSERT_EQ(state->NewProgram("PART", message), 1);
        // NewProgram has just created PART; its text is replaced by exactly ten bytes, newline
        // included, and binary mode keeps it at ten. ListsTheStore expects that "10" in the third
        // cell of PART's row.
        std::ofstream(m_root + "/bin/802sem/NC/PART.MPF", std::ios::binary) << "N10 G0 X7\n";
        SetProgramBuffer(&g_ProgramBuffer);
        m_previousBoxes = kt::SetMessageBoxSink(&boxes);
        cleared.clear();
        // The sink captures this fixture, so TearDown must replace it before the fixture is
        // destroyed.
        C802DPrgManager::SetNcFileClearSink([this](const std::string& file) { cleared.push_back(file); });
        Install802DPages();
        screen = std::make_unique<CSIEMENS802DCRTDlg>();
        screen->Create();
        screen->LayoutControls();
        screen->LoadTexts();
        screen->SetActiveArea(C802DAreaPage::kProgramManager);
        screen->ResetPages();
        screen->RefreshArea();
    }
    void TearDown() override {
        // The screen goes first, while the buffer, the state and the texts its pages were built on
        // still exist.
        screen.reset();
        C802DAreaPage::SetFactory({});
        C802DPrgManager::SetNcFileClearSink({});
        kt::SetMessageBoxSink(m_previousBoxes);
        g_ProgramBuffer.SetText("");
        g_WorkFilePath.clear();
        SetProgramBuffer(nullptr);
        state.reset();
        g_LangMain.Reset();
        fs::remove_all(m_root);
    }
    // The cast is unchecked and holds only because the 802D pages were installed before the screen
    // was created; the first test confirms the type with a dynamic_cast.
    C802DPrgManager& Page() { return static_cast<C802DPrgManager&>(*screen->Page(C802DAreaPage::kProgramManager)); }
    C802DMPostion& Position() { return static_cast<C802DMPostion&>(*screen->Page(C802DAreaPage::kPosition)); }
    C802DProgram& Program() { return static_cast<C802DProgram&>(*screen->Page(C802DAreaPage::kProgram)); }
    std::string Label(bool vertical, int n) {
        return (vertical ? screen->VerticalLabel(n) : screen->HorizontalLabel(n))->GetText();
    }
    std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
    // isVisible would demand that the whole window chain be on display. Asking relative to the
    // parent only tells whether this widget is hidden itself, which works without a shown window.
    static bool Shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

    std::string m_root;
    std::vector<std::string> cleared;  // the main program's file each time
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* m_previousBoxes = nullptr;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802DCRTDlg> screen;
};

TEST_F(PrgManagerPage802D, ListsTheStoreAndExecuteNamesTheProgramForAuto) {
    ASSERT_NE(dynamic_cast<C802DPrgManager*>(screen->Page(C802DAreaPage::kProgramManager)), nullptr);
    EXPECT_EQ(Page().ListWindow()->CellText(0, 0), "DEMO");
    EXPECT_EQ(Page().ListWindow()->CellText(1, 0), "PART");
    EXPECT_EQ(Page().ListWindow()->CellText(1, 2), "10");
    EXPECT_EQ(Label(true, 1), Text("ITEMEXECUTE"));
    EXPECT_EQ(Label(false, 2), Text("ITEMCYCLE"));
    EXPECT_TRUE(screen->HorizontalHighlighted(1));
    // The selection starts on the first row, so one Down moves it from DEMO to PART. Executing
    // then stores PART's index, 1, as the main program and leaves the manager in front.
    screen->KeyDown();
    screen->OnVerticalSoftKey(1);
    EXPECT_EQ(Position().ProgramNameField()->GetText(), "PART.MPF");
    EXPECT_EQ(state->m_mainProgram, 1);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kProgramManager);
}

TEST_F(PrgManagerPage802D, OpenShowsTheProgramInTheEditor) {
    screen->KeyDown();
    screen->OnVerticalSoftKey(4);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kProgram);
    EXPECT_TRUE(Shown(&Program()));
    EXPECT_FALSE(Shown(&Page()));
    EXPECT_EQ(Program().Editor()->TitleText(), Text("TITLEPARTPRGEDIT") + ":     PART.MPF");
    // Only the nine characters before the line end are compared, so the form of line break held in
    // the buffer does not matter.
    EXPECT_EQ(g_ProgramBuffer.GetText().substr(0, 9), "N10 G0 X7");
    // The editor writes this file now.
    screen->KeyChar('A');
    std::string data;
    kt::ReadWholeFile(m_root + "/bin/802sem/NC/PART.MPF", data);
    // The cursor stands at the start of a freshly opened program, so the typed A lands in front of
    // N10. The check reads the disk, not the buffer.
    EXPECT_EQ(data.substr(0, 4), "AN10");
}

TEST_F(PrgManagerPage802D, ANewProgramOpensEmptyInProgram) {
    screen->OnVerticalSoftKey(2);
    EXPECT_TRUE(Shown(Page().NewForm()));
    EXPECT_EQ(Label(true, 8), Text("ITEMCONFIRM") + "\n  \xA1\xCC");
    // The name is typed without an extension; the file and the editor's title are expected with
    // .MPF added.
    for (char c : std::string("TEST1")) screen->KeyChar(c);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kProgram);
    EXPECT_TRUE(fs::exists(m_root + "/bin/802sem/NC/TEST1.MPF"));
    EXPECT_EQ(Program().Editor()->TitleText(), Text("TITLEPARTPRGEDIT") + ":     TEST1.MPF");
    // npos comes back both for an empty text and for one made of line breaks alone, so either
    // counts as an empty program.
    EXPECT_EQ(g_ProgramBuffer.GetText().find_first_not_of("\r\n"), std::string::npos);
    EXPECT_EQ(Page().ListWindow()->CellText(2, 0), "TEST1");
}

TEST_F(PrgManagerPage802D, ViewsShowTheirWindowsAndDeleteActsOnDisk) {
    screen->OnHorizontalSoftKey(2);
    EXPECT_TRUE(Shown(Page().CyclesWindow()));
    EXPECT_FALSE(Shown(Page().ListWindow()));
    EXPECT_EQ(Page().CyclesWindow()->CellText(0, 0), "COV");
    EXPECT_TRUE(screen->HorizontalHighlighted(2));
    EXPECT_EQ(Label(true, 5), Text("ITEMDELETE1"));
    screen->OnHorizontalSoftKey(1);
    EXPECT_TRUE(Shown(Page().ListWindow()));

    // PART is made the main program before it is deleted, which is the case the clear sink
    // reports. The comparison with a one-element vector demands exactly one call, carrying the
    // full path.
    screen->KeyDown();
    screen->OnVerticalSoftKey(1);  // PART for AUTO
    screen->OnVerticalSoftKey(5);
    EXPECT_TRUE(Shown(Page().DeleteForm()));
    EXPECT_EQ(Page().DeleteForm()->LineText(1), "  PART.MPF");
    EXPECT_EQ(Label(true, 7), "  \xA1\xC1\n" + Text("ITEMBREAK"));
    screen->OnVerticalSoftKey(8);
    EXPECT_FALSE(Shown(Page().DeleteForm()));
    EXPECT_FALSE(fs::exists(m_root + "/bin/802sem/NC/PART.MPF"));
    EXPECT_EQ(Page().ListWindow()->CellText(1, 0), "");
    EXPECT_EQ(cleared, std::vector<std::string>{m_root + "/bin/802sem/NC/PART.MPF"});

    // Another area hides every window of the page.
    screen->SetActiveArea(C802DAreaPage::kPosition);
    // The page is refreshed directly although another area is active: its own Refresh must keep
    // the windows hidden and not bring the list back.
    Page().Refresh();
    EXPECT_FALSE(Shown(Page().ListWindow()));
}

// Each form stands clear of a full list: it covers whole rows (no row shows half its text under
// the form's edge), its title is a grey bar to its right end and a frame draws its other edges.
TEST_F(PrgManagerPage802D, TheFormsStandClearOfAFullList) {
    std::string message;
    // Fourteen names, AA to AN, join DEMO and PART to make sixteen rows. New programs are listed
    // after the old ones, so the last, AN, stands in row 15.
    for (char c = 'A'; c < 'A' + 14; ++c) ASSERT_EQ(state->NewProgram(std::string("A") + c, message), 1) << message;
    screen->ResetPages();
    screen->RefreshArea();
    ASSERT_EQ(Page().ListWindow()->CellText(15, 0), "AN");
    struct Case {
        const char* name;
        int key;  // the vertical soft key that opens the form
        // A function rather than a pointer, so the form is asked for only after its key has been
        // pressed.
        std::function<C802DFileFormDlg*()> form;
    };
    const Case cases[] = {{"new", 2, [this] { return Page().NewForm(); }},
                          {"copy", 3, [this] { return Page().CopyForm(); }},
                          {"delete", 5, [this] { return Page().DeleteForm(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->OnVerticalSoftKey(c.key);
        C802DFileFormDlg* form = c.form();
        ASSERT_TRUE(Shown(form));
        const QRect box = form->geometry();
        for (const CColorStaticST* cell : Page().ListWindow()->findChildren<CColorStaticST*>()) {
            // The cells sit deeper in the widget tree than the form, so each is mapped into the
            // page's coordinates before the two rectangles are compared.
            const QRect r(cell->mapTo(&Page(), QPoint(0, 0)), cell->size());
            if (!r.intersects(box)) continue;
            // QRect's bottom is the last row inside the rectangle, hence the inclusive comparison.
            // With a form on rows 100..199, a cell on 180..199 passes, while one on 190..209 would
            // show its lower half and fails.
            EXPECT_TRUE(r.top() >= box.top() && r.bottom() <= box.bottom())
                << "\"" << cell->GetText() << "\" rows " << r.top() << ".." << r.bottom() << " under the form's rows "
                << box.top() << ".." << box.bottom();
        }
        const QImage image = Page().grab().toImage();
        const QRgb white = qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(box.right() - 3, box.top() + 9), qRgb(192, 192, 192)) << "the title bar's right end";
        // The two sides are counted from below the title bar, then the bottom edge, each on the
        // form's own outermost pixels. The bottom corners are counted twice, which is harmless
        // because the sum must be 0.
        int blank = 0;
        for (int y = box.top() + 18; y <= box.bottom(); ++y)
            blank += (image.pixel(box.left(), y) == white) + (image.pixel(box.right(), y) == white);
        for (int x = box.left(); x <= box.right(); ++x) blank += image.pixel(x, box.bottom()) == white;
        EXPECT_EQ(blank, 0) << "white pixels on the form's edges";
        // Key 7 cancels the form. The assertion stops the test if it stays open, since the next
        // form would then be measured with another one still in front of the list.
        screen->OnVerticalSoftKey(7);
        ASSERT_FALSE(Shown(form));
    }
}

}  // namespace
