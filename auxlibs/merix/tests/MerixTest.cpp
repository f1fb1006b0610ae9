// The exports of libMerix.so as KTMAC opens them, each dialog ended by the test.
#include "auxlibs/merix/MerixCore.h"
#include "platform/gui/Colors.h"
#include "sharedlib/dialogs/ColorListCBox.h"
#include "sharedlib/dialogs/EdgeFinderDlg.h"
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/WPGradeStdSetDg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <string>

namespace {

// By name from the library itself: the shared library, linked here too, has the same exports.
template <class F>
F* Export(const char* name) {
    // A static in a template exists once per function type, so a new signature opens the library
    // again. dlopen then returns the handle of the library already loaded and raises its reference
    // count.
    static void* library = [] {
        // dladdr reports which loaded file holds Language, so no path has to be known here.
        // Language lies in namespace merix, so its symbol cannot be mixed up with the plain C
        // names that both libraries export.
        Dl_info info{};
        ::dladdr(reinterpret_cast<void*>(&merix::Language), &info);
        return info.dli_fname ? ::dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL) : nullptr;
    }();
    // The search through this handle starts in the library itself, whereas a direct call would
    // bind to whichever export of that name the linker picked.
    return library ? reinterpret_cast<F*>(::dlsym(library, name)) : nullptr;
}
int Language(int flag) { return Export<int(int)>("SetMerixLanguage")(flag); }
int Password(char* buffer) { return Export<int(char*)>("GetUserPassword")(buffer); }
int EdgeFinder(int* index) { return Export<int(int*)>("GetEdgeFinder")(index); }
// The array must hold seven doubles, in the order a, b, L, h, d, s, d1.
int Srdcn(double* v) { return Export<int(double*, double*, double*, double*, double*, double*, double*)>("GetSRDCNToolParam")(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6); }
int Drills(double* v) { return Export<int(double*, double*)>("GetDrillsParam")(v, v + 1); }
// Elements 0 to 3 are the text colours, 4 to 9 the deductions, 10 the full score and 11 the
// message-buffer size.
int Output(std::array<int, 12>& v) {
    return Export<int(int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*)>("MsgOutputParSet")(
        &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
}
int TurnColours(float* records, float* metal, int* useMetal, int* dashed) {
    return Export<int(float*, float*, int*, int*)>("TurnMacColorSet")(records, metal, useMetal, dashed);
}
int Material(const char* path) { return Export<int(const char*)>("GetWPMaterial")(path); }
int Grade(double* v, int* total) { return Export<int(double*, double*, double*, double*, int*)>("WPGradeStdSet")(v, v + 1, v + 2, v + 3, total); }
// The pointer must reach 25 records of eight floats, 200 in a row; the tests pass the first float
// of a record array.
int MillColours(float* records, int* dashed) { return Export<int(float*, int*)>("MillMacColorSet")(records, dashed); }

// Runs the call; once a dialog is modal, the action sees it (kept off screen) and ends it.
bool WhenModal(const std::function<void(QDialog&)>& act, const std::function<void()>& call) {
    // The call blocks in the dialog's own event loop, which also delivers the timer's ticks, and
    // that is how the action gets in. The action has to end the dialog, or the call does not
    // return. False means the call came back without a modal dialog having been noticed.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && !seen) {
            // Set before the action so that it runs once, even if later ticks still find a modal
            // window.
            seen = true;
            act(*dialog);
        }
    });
    poll.start(5);
    call();
    return seen;
}

// Null for a dialog that is no CLumoDialog. An id has meaning within its own dialog: 1416 is
// looked up in both the information window and the grading dialog.
QWidget* Item(QDialog& dialog, int id) {
    auto* lumo = dynamic_cast<CLumoDialog*>(&dialog);
    return lumo ? lumo->GetDlgItem(id) : nullptr;
}

// Check boxes count as buttons here, which is how 1507 is read. A missing id or another kind of
// widget, such as a line edit, gives an empty string, so a wrong id ends in a failed comparison
// and not in a null access.
QString TextOf(QDialog& dialog, int id) {
    QWidget* w = Item(dialog, id);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    return {};
}

// The language flag is shared by the whole process and outlives each dialog, so it is put back to
// Chinese on both sides of a test. Tests that do not set it, such as the grading one, rely on
// that.
class MerixTest : public ::testing::Test {
protected:
    void SetUp() override { Language(0); }
    void TearDown() override { Language(0); }
};

}  // namespace

TEST_F(MerixTest, CaptionsFollowTheLanguageFlag) {
    struct Case {
        int flag;
        const char* passwordTitle;
        const char* colourTitle;
        const char* ok;
        const char* cancel;
        const char* dotted;
        const char* srdcnTitle;
        const char* toolType;
    };
    // Flag 2 repeats the English texts: a value other than 1 also selects English, and it is
    // returned as passed, not reduced to 1.
    const Case cases[] = {
        {0, "密码", "刀路，加工颜色", "确定", "取消", "刀具加工轨迹G00快速移动虚线显示", "SRDCN刀具", "刀具类型"},
        {1, "Password", "Color Settings", "Ok", "Cancel", "Display the path travelled in rapid traverse with dotted line.", "SRDCN", "Tool Type"},
        {2, "Password", "Color Settings", "Ok", "Cancel", "Display the path travelled in rapid traverse with dotted line.", "SRDCN", "Tool Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(Language(c.flag), c.flag);
        char buffer[257] = "";
        QString title, ok, cancel, dotted, path;
        // The captions are copied out within the action, as the dialog may be used only while it
        // runs. Ids 1 and 2 are its OK and Cancel buttons.
        ASSERT_TRUE(WhenModal([&](QDialog& d) { title = d.windowTitle(); ok = TextOf(d, 1); cancel = TextOf(d, 2); d.reject(); },
                              [&] { Password(buffer); }));
        EXPECT_EQ(title, QString::fromUtf8(c.passwordTitle));
        EXPECT_EQ(ok, QString::fromUtf8(c.ok));
        EXPECT_EQ(cancel, QString::fromUtf8(c.cancel));
        std::array<lumo::MacColorRecord, 25> records{};
        int dashed = 0;
        ASSERT_TRUE(WhenModal([&](QDialog& d) { title = d.windowTitle(); ok = TextOf(d, 1); dotted = TextOf(d, 1507); d.reject(); },
                              [&] { MillColours(&records[0].path[0], &dashed); }));
        EXPECT_EQ(title, QString::fromUtf8(c.colourTitle));
        EXPECT_EQ(ok, QString::fromUtf8(c.ok));
        EXPECT_EQ(dotted, QString::fromUtf8(c.dotted));
        std::array<double, 7> tool{};
        QString toolType;
        ASSERT_TRUE(WhenModal([&](QDialog& d) { title = d.windowTitle(); toolType = TextOf(d, 1577); d.reject(); }, [&] { Srdcn(tool.data()); }));
        EXPECT_EQ(title, QString::fromUtf8(c.srdcnTitle));
        EXPECT_EQ(toolType, QString::fromUtf8(c.toolType));
    }
}

// The texts this build carries for the score fields, the grading rows, the SRDCN description and
// the drill headings, each shown whole: a single-line label is as wide as its text needs.
TEST_F(MerixTest, ScoreGradingToolAndDrillTextsAreBuiltInAndFit) {
    struct Case {
        int flag;
        const char* outputNoteStart;
        const char* outputNoteEnd;
        const char* programmingWarning;
        const char* operationError;
        const char* total;
        const char* gradeNoteEnd;
        const char* undercut;
        const char* occurs;
        const char* volume;
        const char* toolsType;
        const char* material;
    };
    const Case cases[] = {
        {0, "扣分分值:", "总分设置范围（20-200）", "编程警告", "机床操作错误", "总分值", "总分设置范围（10-200）", "每罚一分   欠切", "%发生",
         "体积", "刀具类型", "刀片材质"},
        {1, "Cut Score:", "Overroll Score Setting(range 10-200)", "Programming Warning", "Operation Error", "Overroll Score",
         "Overroll Score Setting(range 10-200)", "Cut score   undercutting", "%occurs", "Volume", "Tools Type", "Material"},
    };
    // A hint wider than the label means its text is cut off. An id without a label is recorded as
    // a failure and the loop goes on, so one run reports all the misfits in the list.
    auto fits = [](QDialog& d, std::initializer_list<int> ids) {
        for (int id : ids) {
            auto* label = qobject_cast<QLabel*>(Item(d, id));
            if (!label) ADD_FAILURE() << id;
            else EXPECT_LE(label->sizeHint().width(), label->width()) << id << " " << label->text().toStdString();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Language(c.flag);
        std::array<int, 12> values{0, 1, 2, 3, 1, 1, 1, 2, 2, 2, 100, 5000};
        QString note, programming, operation, total;
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                note = TextOf(d, 1416);
                programming = TextOf(d, 1417);
                operation = TextOf(d, 1429);
                total = TextOf(d, 1432);
                fits(d, {1413, 1417, 1420, 1423, 1426, 1429, 1432, 1408});
                // Every score field stays inside its group.
                const QRect group = Item(d, 1412)->geometry();
                // A widget's geometry is relative to its parent, so this comparison needs the
                // group and its fields to be children of the same widget.
                for (int id = 1413; id <= 1434; ++id) EXPECT_TRUE(group.contains(Item(d, id)->geometry())) << id;
                d.reject();
            },
            [&] { Output(values); }));
        // Comparing just the two ends of the note leaves the wording between them free to change.
        EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.outputNoteStart)));
        EXPECT_TRUE(note.endsWith(QString::fromUtf8(c.outputNoteEnd)));
        EXPECT_EQ(programming, QString::fromUtf8(c.programmingWarning));
        EXPECT_EQ(operation, QString::fromUtf8(c.operationError));
        EXPECT_EQ(total, QString::fromUtf8(c.total));

        std::array<double, 4> grades{1, 2, 3, 4};
        int score = 100;
        QString undercut, occurs, volume;
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                note = TextOf(d, 1416);
                undercut = TextOf(d, 1609);
                occurs = TextOf(d, 1604);
                volume = TextOf(d, 1600);
                fits(d, {1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609});
                d.reject();
            },
            [&] { Grade(grades.data(), &score); }));
        EXPECT_TRUE(note.endsWith(QString::fromUtf8(c.gradeNoteEnd)));
        EXPECT_EQ(undercut, QString::fromUtf8(c.undercut));
        EXPECT_EQ(occurs, QString::fromUtf8(c.occurs));
        EXPECT_EQ(volume, QString::fromUtf8(c.volume));

        std::array<double, 7> tool{};
        QString information;
        ASSERT_TRUE(WhenModal([&](QDialog& d) { information = TextOf(d, 1578); d.reject(); }, [&] { Srdcn(tool.data()); }));
        // The colon follows the first caption directly but has a space before it after the second;
        // both forms are matched exactly.
        EXPECT_TRUE(information.startsWith(QString::fromUtf8(c.toolsType) + ":")) << information.toStdString();
        EXPECT_TRUE(information.contains(QString::fromUtf8(c.material) + " :")) << information.toStdString();

        QStringList headings;
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                const auto lists = d.findChildren<QTreeWidget*>();
                // The list is recognised by its four columns. A second list with four columns
                // would add its headings too and break the comparison, so exactly one must exist.
                for (QTreeWidget* list : lists)
                    if (list->columnCount() == 4)
                        for (int i = 0; i < 4; ++i) headings << list->headerItem()->text(i);
                d.reject();
            },
            [&] { std::array<double, 2> drill{}; Drills(drill.data()); }));
        // The same Chinese headings are expected in both rounds: they do not follow the language
        // flag.
        EXPECT_EQ(headings, (QStringList{QString::fromUtf8("序号"), QString::fromUtf8("钻头名称"), QString::fromUtf8("钻头直径(D)"),
                                         QString::fromUtf8("总长(L)")}));
    }
}

TEST_F(MerixTest, PasswordComesBackCutTo256BytesOnlyOnOk) {
    // A guard after the 257 bytes the caller promises shows nothing is written past them.
    std::array<char, 300> buffer;
    // After the copy the buffer holds "old", its zero and then guard characters up to index 299.
    buffer.fill('#');
    std::strcpy(buffer.data(), "old");
    int result = -1;
    ASSERT_TRUE(WhenModal([](QDialog& d) { d.reject(); }, [&] { result = Password(buffer.data()); }));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(buffer.data(), "old");

    QString preset;
    // This run starts from what Cancel left behind, so the preset also shows that the entry is
    // filled from the caller's buffer.
    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            auto* edit = qobject_cast<QLineEdit*>(Item(d, 1561));
            ASSERT_NE(edit, nullptr);
            preset = edit->text();
            edit->clear();
            // insert works like typing: the result has to pass the entry's own limits. 300
            // characters go in and 256 come back.
            edit->insert(QString(300, QChar('x')));
            d.accept();
        },
        [&] { result = Password(buffer.data()); }));
    EXPECT_EQ(preset, "old");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(buffer.data()), std::string(256, 'x'));
    // Indexes 0 to 255 hold the text and 256 its zero, so the guard has to be intact from 257 on.
    for (size_t i = 257; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << i;
}

TEST_F(MerixTest, MillColoursCrossAsBytesAndComeBackOnlyOnOk) {
    std::array<lumo::MacColorRecord, 25> records{};
    // Path and part colours differ, so a mix-up of the two would show. The 7 and 9 mark the two
    // floats that the dialog has to leave alone.
    for (auto& r : records) r = {{0.999f, 0.5f, 0.0f}, 7.0f, {0.25f, 1.0f, 0.999f}, 9.0f};
    const auto before = records;
    int dashed = 1;

    kt::COLORREF shownPath = 0, shownPart = 0;
    int result = -1;
    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            // The first path row and the last part row are read, which checks both ends of the
            // record array.
            shownPath = dynamic_cast<CColorListCBox*>(Item(d, 1502))->GetItemColor(0);
            shownPart = dynamic_cast<CColorListCBox*>(Item(d, 1501))->GetItemColor(24);
            // Both default buttons and the check box are used before Cancel, to prove that changes
            // stay in the dialog until OK.
            qobject_cast<QAbstractButton*>(Item(d, 1505))->click();
            qobject_cast<QAbstractButton*>(Item(d, 1506))->click();
            qobject_cast<QCheckBox*>(Item(d, 1507))->setChecked(false);
            d.reject();
        },
        [&] { result = MillColours(&records[0].path[0], &dashed); }));
    // Floats become bytes by cutting off, not rounding: 0.999 * 255 = 254.7 gives 254, 0.5 * 255 =
    // 127.5 gives 127, and 0.25 * 255 = 63.75 gives 63.
    EXPECT_EQ(shownPath, kt::RGB(254, 127, 0));
    EXPECT_EQ(shownPart, kt::RGB(63, 255, 254));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&records, &before, sizeof records), 0);
    EXPECT_EQ(dashed, 1);

    // Unchanged colours come back as byte / 255; the defaults replace the rest.
    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            // Just the path defaults are applied here, so the part colours make the trip to bytes
            // and back unedited.
            qobject_cast<QAbstractButton*>(Item(d, 1505))->click();
            qobject_cast<QCheckBox*>(Item(d, 1507))->setChecked(false);
            // Clicking the button instead of calling accept also covers its connection to the
            // dialog.
            qobject_cast<QAbstractButton*>(Item(d, 1))->click();
        },
        [&] { result = MillColours(&records[0].path[0], &dashed); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dashed, 0);
    // The trip loses precision: 0.999 went in as byte 254 and returns as 254 / 255, about 0.996.
    // OK can therefore change a colour that nobody edited.
    EXPECT_FLOAT_EQ(records[0].workpiece[2], 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(records[0].workpiece[0], 63.0f / 255.0f);
    EXPECT_EQ(lumo::ColorFromFloats(records[0].path), kt::RGB(255, 0, 0));
    EXPECT_EQ(lumo::ColorFromFloats(records[3].path), kt::RGB(255, 255, 0));
    // The defaults of rows 13 to 24 are one and the same cyan, while rows 0 and 3 have their own.
    for (int t = 13; t < 25; ++t) EXPECT_EQ(lumo::ColorFromFloats(records[size_t(t)].path), kt::RGB(0, 255, 255)) << t;
    for (const auto& r : records) {
        EXPECT_EQ(r.reserved1, 7.0f);
        EXPECT_EQ(r.reserved2, 9.0f);
    }

    // The part default button gives the 25 parts one common colour.
    ASSERT_TRUE(WhenModal([](QDialog& d) { qobject_cast<QAbstractButton*>(Item(d, 1506))->click(); d.accept(); },
                          [&] { MillColours(&records[0].path[0], &dashed); }));
    for (const auto& r : records) EXPECT_EQ(lumo::ColorFromFloats(r.workpiece), kt::RGB(128, 25, 128));
}

TEST_F(MerixTest, EdgeFinderOffersTheThreeEccentricFindersWithTheirPictures) {
    struct Case {
        int index;
        const char* selected;
        const char* picture;
    };
    const Case cases[] = {{0, "ME-1020", "finder1.gif"}, {1, "ME-420", "finder2.gif"}, {2, "ME-610", "finder3.gif"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        int index = c.index;
        QStringList entries;
        QString selected;
        QSize pictureSize;
        std::string folder;
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                auto* list = d.findChild<QListWidget*>();
                for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
                selected = list->currentItem() ? list->currentItem()->text() : QString();
                pictureSize = Item(d, 1562)->size();
                // The cast to a reference throws if the export opened some other dialog, where a
                // pointer cast would give null.
                folder = dynamic_cast<CEdgeFinderDlg&>(d).PictureFolder();
                d.reject();
            },
            [&] { EXPECT_EQ(EdgeFinder(&index), 0); }));
        EXPECT_EQ(entries, QStringList({"ME-1020", "ME-420", "ME-610"}));
        // The index passed in has to select its row, so 1 starts on "ME-420".
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(index, c.index);
        // No pictures beside the test program: the control shrinks away, the dialog still works.
        if (folder.empty()) {
            EXPECT_EQ(pictureSize, QSize(5, 5));
        }
    }

    int index = 0;
    QString description;
    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            // Moving from row 0 to row 2 before OK makes the returned index differ from the one
            // passed in.
            d.findChild<QListWidget*>()->setCurrentRow(2);
            description = TextOf(d, 1581);
            d.accept();
        },
        [&] { EXPECT_EQ(EdgeFinder(&index), 1); }));
    EXPECT_EQ(index, 2);
    // 7 and -1 lie outside the list and fall to the third picture, as any index other than 0 or 1
    // does.
    for (const auto& [i, name] : {std::pair{0, "finder1.gif"}, {1, "finder2.gif"}, {2, "finder3.gif"}, {7, "finder3.gif"}, {-1, "finder3.gif"}})
        EXPECT_EQ(merix::EdgeFinderPicture("/c", i), std::string("/c/tools/mill/edge_finder/") + name) << i;
    EXPECT_EQ(description, QString::fromUtf8("偏心寻边器\n精度: 0.005mm\n\n型号:"));
}

TEST_F(MerixTest, ToolDialogsWriteTheirValuesOnlyOnOk) {
    const struct {
        const char* name;
        int (*call)(double*);
        // The count of values also decides what the last check expects: 7 means the values return
        // as given, 2 means zeros.
        int count;
    } cases[] = {{"SRDCN", Srdcn, 7}, {"drills", Drills, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 7> values;
        // -3.5 is exact in binary, so plain equality works, and it differs from the 0 that an
        // unchosen drill writes. It also shows that the SRDCN dialog passes a negative value
        // through.
        values.fill(-3.5);
        int result = -1;
        ASSERT_TRUE(WhenModal([](QDialog& d) { d.reject(); }, [&] { result = c.call(values.data()); }));
        EXPECT_EQ(result, 0);
        // All seven elements are compared, although the drill call gets pointers to just the first
        // two.
        for (double v : values) EXPECT_EQ(v, -3.5);
        ASSERT_TRUE(WhenModal([](QDialog& d) { d.accept(); }, [&] { result = c.call(values.data()); }));
        EXPECT_EQ(result, 1);
        // The SRDCN values come back as they went in; no drill was chosen, so both are 0.
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(values[size_t(i)], c.count == 7 ? -3.5 : 0.0) << i;
    }
}

TEST_F(MerixTest, InformationWindowShowsTheBufferEntryAndRefusesOutOfRangeScores) {
    // A size of 5000 is shown as it is, while 1234 shows as 2000 and 30000 as 20000.
    for (const auto& [size, shown] : {std::pair{1234, "2000"}, {5000, "5000"}, {30000, "20000"}}) {
        std::array<int, 12> values{0, 1, 2, 3, 1, 1, 1, 2, 2, 2, 100, size};
        QString entry;
        ASSERT_TRUE(WhenModal([&](QDialog& d) { entry = d.findChild<QComboBox*>()->currentText(); d.reject(); }, [&] { Output(values); }));
        EXPECT_EQ(entry, shown) << size;
    }

    // The twelve values all differ, so two output pointers swapped inside the export would be
    // noticed.
    std::array<int, 12> values{0x10, 0x20, 0x30, 0x40, 1, 2, 3, 4, 5, 6, 150, 15000};
    auto expected = values;
    // The first entry of the size list is 2000. It is the one thing changed before the OK that
    // succeeds, so the other eleven values must return as they were.
    expected[11] = 2000;
    bool stayedOpen = false;
    int result = -1;
    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            // A deduction of 25 is refused: OK leaves the dialog open, with nothing taken.
            auto edits = d.findChildren<QLineEdit*>();
            ASSERT_FALSE(edits.empty());
            const QString old = edits[0]->text();
            // The highest deduction accepted is 20.
            edits[0]->setText("25");
            // The refusal opens a message box that blocks inside accept, so its closing has to be
            // queued beforehand; the zero timer fires in the box's event loop. The cast keeps the
            // timer from closing the dialog itself should no box have appeared.
            QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget(); box && !dynamic_cast<CLumoDialog*>(box)) qobject_cast<QDialog*>(box)->accept();
            });
            d.accept();
            // A refused accept does not hide the dialog, which makes visibility the sign that it
            // stayed open.
            stayedOpen = d.isVisible();
            // With the old deduction restored, the second accept passes the range check and ends
            // the dialog.
            edits[0]->setText(old);
            d.findChild<QComboBox*>()->setCurrentIndex(0);
            d.accept();
        },
        [&] { result = Output(values); }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(values, expected);
}

TEST_F(MerixTest, TurnColoursCoverEightToolsAndKeepTheMetalColour) {
    // A ninth record after the eight shows nothing past them is touched.
    std::array<lumo::MacColorRecord, 9> records{};
    for (auto& r : records) r = {{0.5f, 0.5f, 0.5f}, 7.0f, {0.25f, 0.25f, 0.25f}, 9.0f};
    const auto before = records;
    float metal[3] = {0.2f, 0.4f, 0.6f};
    // Both flags start as the opposite of what the dialog will set, so a missing write-back would
    // show.
    int useMetal = 0, dashed = 1;
    int rows = -1, result = -1;
    // The row count shows that the turning dialog lists eight tools, not the 25 of the milling
    // one.
    ASSERT_TRUE(WhenModal([&](QDialog& d) { rows = dynamic_cast<CColorListCBox*>(Item(d, 1502))->count(); d.reject(); },
                          [&] { result = TurnColours(&records[0].path[0], metal, &useMetal, &dashed); }));
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&records, &before, sizeof records), 0);

    ASSERT_TRUE(WhenModal(
        [&](QDialog& d) {
            // In this dialog the part default is the caller's metal colour, not a fixed one.
            qobject_cast<QAbstractButton*>(Item(d, 1506))->click();
            qobject_cast<QCheckBox*>(Item(d, 1515))->setChecked(true);
            qobject_cast<QCheckBox*>(Item(d, 1507))->setChecked(false);
            d.accept();
        },
        [&] { result = TurnColours(&records[0].path[0], metal, &useMetal, &dashed); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(useMetal, 1);
    EXPECT_EQ(dashed, 0);
    // The metal colour as bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(lumo::ColorFromFloats(records[size_t(t)].workpiece), kt::RGB(51, 102, 153)) << t;
    EXPECT_EQ(std::memcmp(&records[8], &before[8], sizeof records[8]), 0);
    // The metal colour is input only, so OK must leave it as it was.
    EXPECT_EQ(metal[0], 0.2f);
}

TEST_F(MerixTest, MaterialListStopsAtTheSectionsTheFileHolds) {
    // The process id in the name keeps test programs running at the same time from sharing the
    // file.
    const std::string path = (std::filesystem::temp_directory_path() / ("merix-material-" + std::to_string(::getpid()) + ".ini")).string();
    // NUM claims a million materials but two sections follow, so the list has to end at the first
    // section that is absent. The stream is a temporary: it is closed at the end of this
    // statement, before the dialog reads the file.
    std::ofstream(path) << "[MATERIAL]\nNUM=1000000\n[MATERIAL1]\nNAME=45\n[MATERIAL2]\nNAME=AL\n";
    Language(1);
    for (const char* file : {path.c_str(), "/nonexistent/material.ini"}) {
        QStringList names;
        QString title;
        int result = -1;
        // The path that does not exist must still bring up the dialog, with an empty list.
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                auto* list = d.findChild<QListWidget*>();
                for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
                title = d.windowTitle();
                d.accept();
            },
            [&] { result = Material(file); }));
        // The result stays 0 even though the dialog was ended with OK.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(title, "Workpiece Material");
        // This compares pointers, not text; it works because path is not modified while the loop
        // runs.
        EXPECT_EQ(names, file == path.c_str() ? QStringList({"45", "AL"}) : QStringList()) << file;
    }
    std::filesystem::remove(path);
}

TEST_F(MerixTest, GradingValuesComeBackWhenTheDialogRan) {
    // Cancel and OK share the expected result of 1, which here says that the dialog ran and not
    // how it ended.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        double v[4] = {1.5, 2.5, 3.5, 4.5};
        int total = 120, result = -1;
        QString title;
        ASSERT_TRUE(WhenModal(
            [&](QDialog& d) {
                title = d.windowTitle();
                if (!ok) return d.reject();
                auto& grade = dynamic_cast<CWPGradeStdSetDg&>(d);
                grade.Edit(1545)->setText("7");  // area overcut
                d.accept();
            },
            [&] { result = Grade(v, &total); }));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(title, QString::fromUtf8("评分标准"));
        // Only the edited value differs between the rounds: OK brings back the 7 that was typed,
        // Cancel the 1.5 passed in.
        EXPECT_EQ(v[0], ok ? 7.0 : 1.5);
        EXPECT_EQ(v[3], 4.5);
        EXPECT_EQ(total, 120);
    }
}
