// The file dialog's preview pane for each kind of file, and the save-select list.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "ui/MillingServices.h"
#include "ui/OpenFileDialog.h"
#include "ui/SaveSelectDlg.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Takes the place of the milling program behind both dialogs. Save, save as and open requests are
// only recorded, in the order they arrive, so a test can compare the whole sequence. The two info
// readers succeed with fixed answers and ignore the path.
class FakeMilling : public CMillingServices {
public:
    // Indexed by kind. An entry a test leaves untouched is not offered by the save-select list,
    // which is how the kinds 0, 1, 2 and 4 come about there.
    CurrentFile files[KINDS];
    std::vector<std::pair<char, int>> calls;  // 's' save, 'a' save as or 'o' open, kind
    int machineType = 0;
    std::string dataFolder;

    CurrentFile GetCurrentFile(int kind) const override { return files[kind]; }
    void OnSaveFile(int kind) override { calls.push_back({'s', kind}); }
    void OnSaveFileAs(int kind) override { calls.push_back({'a', kind}); }
    void OnOpenFile(int kind) override { calls.push_back({'o', kind}); }
    int GetMillingMachineType() const override { return machineType; }
    bool ReadWorkpieceFileInfo(const std::string& path, WorkpieceInfo& info) override {
        // The 100, 80, 30 and "AL" come back in the workpiece preview; the leading 1 does not
        // appear in it.
        info = {1, 100, 80, 30, "AL"};
        return true;
    }
    bool ReadFixtureFileInfo(const std::string& path, std::string& text) override {
        text = "vice 120";
        return true;
    }
    std::string GetDataFolder() const override { return dataFolder; }
};

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Install hands back the services that were in place. TearDown puts them back, which
        // matters because m_milling dies with the fixture and must not stay installed.
        m_previous = CMillingServices::Install(&m_milling);
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, since TearDown removes the folder.
        m_dir = fs::temp_directory_path() / ("kt_filedlg_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        // The dialogs take their wording and line formats from this global table, so the expected
        // texts in the tests follow from these values. With LINECODE1, for instance, number 1,
        // "ONE", 6 and 5 give "T01 ONE D6 L5". The order and types of the placeholders must match
        // the arguments the dialog passes.
        g_LangMain.SetValue("OPENFILE", "ERROR1", "cannot open %s");
        g_LangMain.SetValue("OPENFILE", "LINECODE1", "T%02d %s D%d L%d");
        g_LangMain.SetValue("OPENFILE", "LINESPDL", "S %s D%d L%d");
        g_LangMain.SetValue("OPENFILE", "LINEWKLENWIDHEIMATERAL", "%.1f x %.1f x %.1f %s");
        g_LangMain.SetValue("OPENFILE", "TIP", "choose a type");
        g_LangMain.SetValue("FILE", "TOOLFILE", "Tool: ");
        g_LangMain.SetValue("FILE", "WPFILE", "Workpiece: ");
        g_LangMain.SetValue("FILE", "FIXFILE", "Fixture: ");
        g_LangMain.SetValue("FILE", "NCFILE", "Program: ");
        g_LangMain.SetValue("FILE", "PRJFILE", "Project: ");
        g_LangMain.SetValue("FILE", "SAVESELFILE", "Save files");
    }
    void TearDown() override {
        CMillingServices::Install(m_previous);
        // The machine kind is process-wide and the save-select test changes it, so it is reset
        // here for the tests that follow.
        SetCurrentMachineKind(MACHINE_NONE);
        fs::remove_all(m_dir);
        g_LangMain.Reset();
    }
    // Binary mode keeps "\r\n" as the two bytes given on every platform. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before its path is
    // returned. An existing file of that name is overwritten.
    QString Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return QString::fromStdString((m_dir / name).string());
    }

    FakeMilling m_milling;
    CMillingServices* m_previous = nullptr;
    fs::path m_dir;
};

// Label and pattern pairs separated by bars, with a double bar at the end. The dialog counts
// filters from 1, so Project is 1, Program 2, Tool 3, Workpiece 4 and Fixture 5, whereas
// nameFilters() is indexed from 0.
const char* kFilter = "Project|*.pj|Program|*.nc;*.cnc|Tool|*.ct|Workpiece|*.wp|Fixture|*.fx||";

// Builds one 72-byte tool record: two ints in the host's byte order at offsets 0 and 4, then the
// name from offset 8. The zero fill ends the name, which therefore has to stay below 64
// characters. In the preview the first int comes out as L and the second as D.
std::string ToolRecord(int a, int b, const char* name) {
    std::string r(72, '\0');
    std::memcpy(&r[0], &a, 4);
    std::memcpy(&r[4], &b, 4);
    std::memcpy(&r[8], name, std::strlen(name));
    return r;
}

TEST_F(FileDialogs, FilterLabelsNameTheirPatternsOnce) {
    // The first two labels already carry their patterns and must not get them twice, while "Tool"
    // has none and gains "(*.ct)". Semicolons turn into the spaces that Qt expects between
    // patterns.
    COpenFileDialog dialog(true, "", "", 6, "Project (*.pj)|*.pj|Program (*.nc;*.cnc)|*.nc;*.cnc|Tool|*.ct||");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Project (*.pj)", "Program (*.nc *.cnc)", "Tool (*.ct)"}));
}

TEST_F(FileDialogs, ProgramPreviewShowsThreeHundredLinesThenDots) {
    std::string program;
    for (int i = 1; i <= 400; ++i) program += "N" + std::to_string(i) + "\r\n";
    COpenFileDialog dialog(true, "nc", "", 6, kFilter);
    // All three names have to be taken for programs: one with an ordinary extension, one that ends
    // in the letters without a dot, and one with an upper-case extension.
    for (const char* name : {"a.cnc", "acnc", "b.MPF"}) {
        SCOPED_TRACE(name);
        dialog.OnFileNameChange(Write(name, program));
        const std::string& text = dialog.PreviewText();
        const std::string tail = "N300\r\n......\r\n......";
        ASSERT_GT(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_EQ(text.find("N301"), std::string::npos);
        EXPECT_EQ(text.substr(0, 8), "N1\r\nN2\r\n");
    }
    // The program filter is index 2: text pane only.
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    // The test runs the type-change handler itself after choosing the filter, rather than relying
    // on a signal from selectNameFilter.
    dialog.OnTypeChange();
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_FALSE(dialog.TextPane()->isHidden());
    EXPECT_TRUE(dialog.SummaryList()->isHidden());

    // A file that cannot be opened swaps the text pane for the message pane, which shows the
    // ERROR1 text with the full path in place of %s.
    dialog.OnFileNameChange(QString::fromStdString((m_dir / "missing.nc").string()));
    EXPECT_FALSE(dialog.MessagePane()->isHidden());
    EXPECT_TRUE(dialog.TextPane()->isHidden());
    EXPECT_EQ(dialog.MessagePane()->text().toStdString(), "cannot open " + (m_dir / "missing.nc").string());
}

TEST_F(FileDialogs, ProjectPreviewListsTheNonEmptyOfItsFirstThreeLines) {
    COpenFileDialog dialog(true, "pj", "", 6, kFilter);
    dialog.OnFileNameChange(Write("p.pj", "O0001.nc\r\n\r\ntools.ct\r\nmore\r\n"));
    QListWidget* list = dialog.SummaryList();
    // Of the first three lines the second is empty, and "more" is the fourth, so two items remain.
    // Their user data numbers the listed items, not the file's lines: tools.ct stands on the third
    // line but carries 1.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "O0001.nc");
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(list->item(1)->text(), "tools.ct");
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 1);
    EXPECT_FALSE(list->isHidden());  // filter 1
    EXPECT_TRUE(dialog.TextPane()->isHidden());

    // A folder or an empty name clears the previews.
    dialog.OnFileNameChange(QString::fromStdString(m_dir.string()));
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(dialog.PreviewText().empty());
}

// A file of one huge line picked by mistake (a renamed picture, a dump) is previewed cut: laid out
// whole, the line overran the text layout and ended the program.
TEST_F(FileDialogs, HugeLinesArePreviewedCut) {
    const size_t cut = size_t(COpenFileDialog::kPreviewLineBytes);
    const std::string huge(3'000'000, 'A');
    COpenFileDialog dialog(true, "pj", "", 6, kFilter);
    dialog.OnFileNameChange(Write("huge.pj", huge + "\r\nb.wp\r\n"));
    QListWidget* list = dialog.SummaryList();
    ASSERT_EQ(list->count(), 2);
    // The line is plain ASCII, so the number of characters in the item equals the number of bytes
    // kept.
    EXPECT_EQ(size_t(list->item(0)->text().size()), cut);
    EXPECT_EQ(list->item(1)->text(), "b.wp");

    dialog.OnFileNameChange(Write("huge.nc", huge + "\r\nN2\r\n" + huge));
    // Each line is cut on its own and the rest of it is dropped, not carried over as a further
    // line, so N2 follows directly. The last line has no line end in the file but gets one in the
    // preview.
    EXPECT_EQ(dialog.PreviewText(), std::string(cut, 'A') + "\r\nN2\r\n" + std::string(cut, 'A') + "\r\n");
}

TEST_F(FileDialogs, ToolWorkpieceAndFixturePreviews) {
    // The record with -1 as its second number gives no line. With the ten "D" records the file
    // holds twelve so far, which puts SPINDLE thirteenth and "beyond" fourteenth.
    std::string tools = ToolRecord(50, 10, "END MILL") + ToolRecord(0, -1, "unused");
    for (int i = 2; i < 12; ++i) tools += ToolRecord(i, i, "D");
    tools += ToolRecord(99, 3, "SPINDLE");  // the 13th record of a type 1 machine
    tools += ToolRecord(1, 1, "beyond");
    m_milling.machineType = 1;
    COpenFileDialog dialog(true, "ct", "", 6, kFilter);
    dialog.OnFileNameChange(Write("t.ct", tools));
    const std::string& text = dialog.PreviewText();
    // The 21 characters are the 20 of the formatted line and its "\r".
    EXPECT_EQ(text.substr(0, 21), "T01 END MILL D10 L50\r");
    EXPECT_EQ(text.find("unused"), std::string::npos);
    // The thirteenth record is written with the LINESPDL format, so it has no tool number, and
    // reading stops after it.
    EXPECT_NE(text.find("S SPINDLE D3 L99\r\n"), std::string::npos);
    EXPECT_EQ(text.find("beyond"), std::string::npos);

    // A short last record ends the list.
    dialog.OnFileNameChange(Write("short.ct", ToolRecord(5, 6, "ONE") + std::string(30, 'x')));
    // The file is 102 bytes long: one whole record of 72 and 30 left over, which produce no line.
    EXPECT_EQ(dialog.PreviewText(), "T01 ONE D6 L5\r\n");

    // The file only has to exist under the right extension. Its text comes from the fake readers,
    // so the single byte inside plays no part.
    dialog.OnFileNameChange(Write("w.wp", "x"));
    EXPECT_EQ(dialog.PreviewText(), "100.0 x 80.0 x 30.0 AL");
    dialog.OnFileNameChange(Write("f.fx", "x"));
    EXPECT_EQ(dialog.PreviewText(), "vice 120");
    EXPECT_EQ(dialog.TextPane()->toPlainText(), "vice 120");
}

TEST_F(FileDialogs, TypeChangeChoosesThePaneByFilterIndex) {
    COpenFileDialog dialog(true, "pj", "", 6, kFilter);
    struct Case {
        int filter;
        bool list, text, message;
    };
    // The filter here is the position in nameFilters(): 0 is Project, shown in the list, and 3 is
    // Workpiece, shown in the text pane.
    for (const Case& c : {Case{0, true, false, false}, Case{3, false, true, false}}) {
        dialog.selectNameFilter(dialog.nameFilters().at(c.filter));
        dialog.OnTypeChange();
        EXPECT_EQ(!dialog.SummaryList()->isHidden(), c.list);
        EXPECT_EQ(!dialog.TextPane()->isHidden(), c.text);
        EXPECT_EQ(!dialog.MessagePane()->isHidden(), c.message);
    }
    COpenFileDialog six(true, "", "", 6, "A|*.a|B|*.b|C|*.c|D|*.d|E|*.e|F|*.f||");
    // Position 5 is filter index 6, one past the five kinds that have a preview, so the TIP text
    // is shown instead.
    six.selectNameFilter(six.nameFilters().at(5));
    six.OnTypeChange();
    EXPECT_FALSE(six.MessagePane()->isHidden());
    EXPECT_EQ(six.MessagePane()->text(), "choose a type");
    // Few filters: always the text pane.
    COpenFileDialog one(true, "nc", "", 6, "Program|*.nc||");
    // The filter index is 1 here too, which chose the summary list with the five filters of
    // kFilter. The number of filters therefore counts as well as the index.
    one.OnTypeChange();
    EXPECT_FALSE(one.TextPane()->isHidden());
    EXPECT_TRUE(one.SummaryList()->isHidden());
}

TEST_F(FileDialogs, SelectionInTheDialogReachesThePreview) {
    const QString path = Write("sel.nc", "G0X0\r\n");
    COpenFileDialog dialog(true, "nc", "", 6, kFilter);
    dialog.setDirectory(QString::fromStdString(m_dir.string()));
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    dialog.show();
    // The user clicks the file in the list.
    auto* view = dialog.findChild<QListView*>("listView");
    // The view is looked up by the object name QFileDialog gives its own list widget. It exists
    // only when Qt draws the dialog itself and not the platform.
    ASSERT_NE(view, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(view->model());
    ASSERT_NE(model, nullptr);
    // QFileSystemModel reads folders in the background, so the file's row appears some time after
    // show(). The second wait is for the layout: until the row has a rectangle there is nowhere to
    // click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(path).isValid() && view->model()->rowCount(view->rootIndex()) > 0; }, 10000));
    QModelIndex index = model->index(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->visualRect(index).isEmpty(); }, 10000));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the view
    // around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.PreviewText() == "G0X0\r\n"; }, 10000));
}

TEST_F(FileDialogs, SaveSelectListsByFlagsAndHandsTheChosenKindsOver) {
    // The first flag marks a loaded file. Open mode goes by it and leaves out the workpiece, where
    // it is false; save mode lists a kind that has either flag set.
    m_milling.files[CMillingServices::TOOL] = {"t.ct", true, false};
    m_milling.files[CMillingServices::WORKPIECE] = {"w.wp", false, true};
    m_milling.files[CMillingServices::FIXTURE] = {"f.fx", true, false};
    m_milling.files[CMillingServices::PROJECT] = {"p.pj", true, true};
    m_milling.dataFolder = m_dir.string();
    // OnOK makes the data folder the current directory, as checked below. The old directory is put
    // back after each round so that later tests do not run from a folder TearDown deletes.
    const QString before = QDir::currentPath();

    CSaveSelectDlg save(1);
    save.OnInitDialog();
    EXPECT_EQ(save.ListedKinds(), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(save.List()->item(0)->text(), "Tool: t.ct");
    EXPECT_EQ(save.windowTitle(), "Save files");
    // No button text in the language file: the built-in one stays.
    auto buttons = save.findChildren<QPushButton*>();
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == QString::fromUtf8("全选"); }));
    EXPECT_TRUE(save.List()->selectedItems().isEmpty());
    // Rows are not kinds: with kinds 0, 1, 2 and 4 listed, rows 1 and 3 stand for kinds 1 and 4,
    // which are the ones handed over.
    save.List()->item(1)->setSelected(true);
    save.List()->item(3)->setSelected(true);
    save.OnOK();
    EXPECT_EQ(save.result(), QDialog::Accepted);
    EXPECT_EQ(m_milling.calls, (std::vector<std::pair<char, int>>{{'s', 1}, {'s', 4}}));
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, and then the two spellings would differ.
    EXPECT_EQ(fs::canonical(QDir::currentPath().toStdString()), fs::canonical(m_dir));
    QDir::setCurrent(before);

    // Open mode lists only loaded kinds; on an 802S the fixture is never offered.
    m_milling.calls.clear();
    SetCurrentMachineKind(MACHINE_802S);
    CSaveSelectDlg open(0);
    open.OnInitDialog();
    EXPECT_EQ(open.ListedKinds(), (std::vector<int>{0, 4}));
    open.OnSelectAll();
    open.OnOK();
    EXPECT_EQ(m_milling.calls, (std::vector<std::pair<char, int>>{{'o', 0}, {'o', 4}}));
    QDir::setCurrent(before);

    // The save as hands every chosen member to the save as.
    m_milling.calls.clear();
    CSaveSelectDlg saveAs(1);
    saveAs.SetSaveAs(true);
    saveAs.OnInitDialog();
    saveAs.OnSelectAll();
    saveAs.OnOK();
    // The machine kind set above still holds, so the fixture is missing here too although select
    // all was used.
    EXPECT_EQ(m_milling.calls, (std::vector<std::pair<char, int>>{{'a', 0}, {'a', 1}, {'a', 4}}));
    QDir::setCurrent(before);

    // OK with nothing selected hands nothing over.
    m_milling.calls.clear();
    CSaveSelectDlg none(1);
    none.OnInitDialog();
    none.OnOK();
    EXPECT_TRUE(m_milling.calls.empty());
    QDir::setCurrent(before);
}

// The box is as wide as its longest path needs, so the paths show whole; a path longer than most
// of the screen stops it there, its row no wider than the list (the list elides it in the middle)
// and the path whole in its tip.
TEST_F(FileDialogs, SaveSelectIsWideEnoughForItsPaths) {
    const std::string path = "/home/student/KTMAC/exercises/milling/pocket_and_slot/workpiece_120x80x30.wp";
    m_milling.files[CMillingServices::WORKPIECE] = {path, true, true};
    // The 400 letters make this path wider than the box may grow, while the first one has to fit
    // whole.
    m_milling.files[CMillingServices::PROJECT] = {"/home/student/" + std::string(400, 'p') + "/project.pj", true, true};
    CSaveSelectDlg save(1);
    // Showing the dialog has to fill the list by itself; unlike the test above, this one never
    // calls OnInitDialog.
    save.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&save));
    QListWidget* list = save.List();
    ASSERT_EQ(save.ListedKinds(), (std::vector<int>{1, 4}));
    const QFontMetrics metrics(list->font());
    EXPECT_LE(metrics.horizontalAdvance(list->item(0)->text()), list->viewport()->width());
    EXPECT_LE(save.width(), save.screen()->availableGeometry().width() * 3 / 4);
    QListWidgetItem* longest = list->item(1);
    // The text is wider than the viewport but its row is not. A row as wide as its text would
    // scroll sideways and never be elided.
    EXPECT_GT(metrics.horizontalAdvance(longest->text()), list->viewport()->width());
    EXPECT_LE(list->visualItemRect(longest).width(), list->viewport()->width());
    EXPECT_EQ(longest->toolTip(), longest->text());
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
}

}  // namespace
