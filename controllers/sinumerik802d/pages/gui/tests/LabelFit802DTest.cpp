// Every text cell of the 802D screen (soft-key labels, titles, headers, the pages' cells) in every
// area, mode, menu, page state and cycle form, in English and Chinese at the panel's own size: each
// line of its text fits inside its cell, no cell in front of it covers its text, no Chinese text is
// narrowed (a Latin one by a quarter at most), and none is drawn below 11 pixels.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/FitLabel802D.h"
#include "controllers/sinumerik802d/pages/gui/802DCycleEditor.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DManagerViews.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParam.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManager.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "state/ControllerGlobals.h"
#include "state/LanguageFiles.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QFontMetrics>
#include <QStyle>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One state of the screen to examine. reach only sets the state; the test calls RefreshArea
// afterwards to bring it onto the screen, and name identifies it in a failure message.
struct Place {
    std::string name;
    std::function<void(CSIEMENS802DCRTDlg&)> reach;
};

// Whether `above` paints over `below` (a later sibling of an ancestor, or a descendant).
bool PaintsOver(const QWidget* above, const QWidget* below) {
    // Qt paints children after their parent, so a descendant is in front of its ancestor whatever
    // the sibling order.
    if (below->isAncestorOf(above)) return true;
    if (above->isAncestorOf(below)) return false;
    // Climbs from `above` until the next parent also contains `below`. Then a is the child of the
    // nearest common ancestor on that side.
    const QWidget* a = above;
    while (a->parentWidget() && !a->parentWidget()->isAncestorOf(below)) a = a->parentWidget();
    const QWidget* parent = a->parentWidget();
    // No common ancestor means separate windows, which have no stacking order between them here.
    if (!parent) return false;
    // The same climb on the other side; it ends because parent is known to contain `below`.
    const QWidget* b = below;
    while (b->parentWidget() != parent) b = b->parentWidget();
    // Siblings are painted in list order and raise() moves a widget to the end, so the higher
    // index is in front.
    const QObjectList& order = parent->children();
    return order.indexOf(const_cast<QWidget*>(a)) > order.indexOf(const_cast<QWidget*>(b));
}

std::string Describe(const CColorStaticST* cell) {
    // Given in window coordinates, so that a reported cell can be found on a picture of the whole
    // screen.
    const QRect g(cell->mapTo(cell->window(), QPoint(0, 0)), cell->size());
    return "\"" + cell->text().toStdString() + "\" in " + cell->parentWidget()->metaObject()->className() + " cell (" +
           std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
           std::to_string(g.height()) + ")";
}

// The part of the widget that shows on the screen: its rectangle within every ancestor's.
QRect ShownRect(const QWidget* w, const QWidget* screen) {
    QRect r(w->mapTo(screen, QPoint(0, 0)), w->size());
    // Qt clips a child to each of its ancestors. A widget lying wholly outside one ends up with an
    // empty rectangle, which intersects nothing.
    for (const QWidget* a = w->parentWidget(); a && a != screen; a = a->parentWidget())
        r &= QRect(a->mapTo(screen, QPoint(0, 0)), a->size());
    return r;
}

// One character from 0x2E80 upwards is enough, so a mixed text such as a Chinese word with a digit
// counts as Chinese and must not be narrowed.
bool Chinese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x2E80) return true;
    return false;
}

// What is wrong with the cell's text as it is drawn now; empty when nothing.
std::vector<std::string> Faults(const CSIEMENS802DCRTDlg& screen, const CColorStaticST* cell) {
    // Faults are collected instead of stopping at the first, so one cell can report several.
    std::vector<std::string> faults;
    // A fitted label may draw another text and font than it was given, so its Drawn() result is
    // measured; other cells are measured by their own text and font.
    const auto* fit = dynamic_cast<const CFitLabel802D*>(cell);
    const QString text = fit ? fit->Drawn().text : cell->text();
    // Past this point at least one line has visible characters, which the ink search below relies
    // on.
    if (text.trimmed().isEmpty()) return faults;
    const QFont font = fit ? fit->Drawn().font : cell->font();
    if (QFontMetrics(font).height() < 11) faults.push_back("drawn too small: " + std::to_string(QFontMetrics(font).height()) + " px");
    const QFontMetrics fm(font);
    // QFont reports 0 when no stretch was set; that counts as the normal width, 100.
    const int stretch = font.stretch() == 0 ? 100 : font.stretch();
    if (stretch < (Chinese(text) ? 100 : 75)) faults.push_back("narrowed face " + std::to_string(stretch));
    // For a plain cell this is the area QLabel leaves for text: the contents without the margin on
    // all four sides.
    const QRect room = fit ? fit->TextRoom() : cell->contentsRect().adjusted(cell->margin(), cell->margin(), -cell->margin(), -cell->margin());
    const QStringList lines = text.split('\n');
    int widest = 0;
    // The widest line decides, since all lines share the room's width.
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    // The lines' ink, from the top of the block of lines that the alignment places.
    const int block = fm.lineSpacing() * int(lines.size() - 1) + fm.height();
    // Repeats the placing done when the label is drawn. A block higher than the room begins above
    // or ends below it, depending on the alignment, and the ink test then notices it.
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, cell->alignment(), QSize(widest, block), room);
    int inkTop = INT_MAX, inkBottom = INT_MIN;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines take up height in the block but have no ink that could be cut off.
        if (lines[i].trimmed().isEmpty()) continue;
        // tightBoundingRect is relative to the baseline: ink above it has negative rows, hence the
        // plain addition below.
        const QRect ink = fm.tightBoundingRect(lines[i]);
        const int baseline = placed.top() + fm.ascent() + i * fm.lineSpacing();
        inkTop = std::min(inkTop, baseline + ink.top());
        inkBottom = std::max(inkBottom, baseline + ink.bottom());
    }
    // A pixel each side keeps neighbouring cells' texts apart; the fitted cells' room leaves it.
    const int pad = !fit && room.width() >= 30 ? 2 : 0;
    // With a plain cell 40 wide, the text may be 38 wide at most; in one 20 wide, or in a fitted
    // cell, the full room may be used.
    if (widest > room.width() - pad) faults.push_back("width " + std::to_string(widest) + " in " + std::to_string(room.width()));
    // A descender's last row may touch the cell below: the cells are a font's height and no more.
    if (inkTop < room.top() || inkBottom > room.bottom() + 1)
        faults.push_back("ink rows " + std::to_string(inkTop) + ".." + std::to_string(inkBottom) + " in " +
                         std::to_string(room.top()) + ".." + std::to_string(room.bottom()));
    // The drawn text's rectangle, in the screen's coordinates.
    const QRect inCell(QPoint(std::max(placed.left(), room.left()), inkTop), QPoint(std::min(placed.right(), room.right()), inkBottom));
    // Only the part with ink is compared with other widgets, so a neighbour may overlap the empty
    // rest of the cell.
    const QRect drawn(cell->mapTo(&screen, inCell.topLeft()), inCell.size());
    for (const QWidget* other : screen.findChildren<QWidget*>()) {
        // Ancestors hold the cell and are painted before it, so they cannot cover it.
        if (other == cell || !other->isVisible() || other->isAncestorOf(cell)) continue;
        // Considers labels and the two input controls only; other widgets, such as page
        // containers, are passed over. The controls are matched by class name as a string, so
        // renaming one needs a change here too.
        if (!qobject_cast<const QLabel*>(other) && !other->inherits("CSIEMENS802SEdit_802DM") &&
            !other->inherits("CSIEMENS802SComboBox"))
            continue;
        // The rectangle test comes first because it is cheap to state and discards distant
        // widgets; those left count only if they are painted later.
        if (!ShownRect(other, &screen).intersects(drawn) || !PaintsOver(other, cell)) continue;
        const auto* label = qobject_cast<const CColorStaticST*>(other);
        faults.push_back("covered by " + (label ? Describe(label) : std::string(other->metaObject()->className())));
    }
    return faults;
}

// The parameter is the language code, used to build the names of the language files. Each test
// gets its own state, screen and temporary folder.
class LabelFit802D : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/kt-802d-fit-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        g_LangMain.SetPath(std::string(KT_DIST_DIR "/common/lang/lang_") + GetParam() + "_main.ini");
        // A failed ASSERT leaves SetUp and GoogleTest skips the test body, but TearDown still
        // runs, with screen and state possibly null.
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_LangCnc.SetPath(std::string(KT_DIST_DIR "/common/lang/lang_") + GetParam() + "_cnc.ini");
        ASSERT_TRUE(g_LangCnc.ReadFile());
        state = std::make_unique<CStateParams>();
        std::string message;
        state->m_siemensOffsets.AddTool(1, 120, message);
        g_OperatingMode = 0;
        g_SinumerikJogMode = 2;
        // The factory must be in place before the screen asks for its pages.
        Install802DPages();
        screen = std::make_unique<CSIEMENS802DCRTDlg>();
        screen->Create();
        screen->LayoutControls();
        screen->LoadTexts();
        // Needed for the check itself: isVisible is false for the cells of a window not shown, and
        // the test skips such cells, so it would pass without measuring anything.
        screen->show();
        g802DScreen = screen.get();
    }
    void TearDown() override {
        // Cleared before the screen is destroyed, so the global never points to a deleted object.
        g802DScreen = nullptr;
        screen.reset();
        // The factory outlives the fixture; an empty one puts it back for later tests.
        C802DAreaPage::SetFactory({});
        state.reset();
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        // Undoes the 0.01 that the "JOG INC" place sets.
        g_SinumerikJogIncrement = -1.0;
        g_LangMain.Reset();
        g_LangCnc.Reset();
        std::filesystem::remove_all(m_root);
    }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802DCRTDlg> screen;
};

template <class Menu>
auto& MenuOf(CSIEMENS802DCRTDlg& s, int mode) {
    // Neither cast is checked. The caller has to pair menu type and mode: C802DJogMenu with 0,
    // C802DAutoMenu with 1, C802DMdaMenu with 3.
    auto& position = static_cast<C802DMPostion&>(*s.Page(C802DAreaPage::kPosition));
    return static_cast<Menu*>(position.ManagerOfMode(mode))->Get();
}

// Builds the list only; the functions run later, after this one has returned. Their captures must
// therefore be copies, the helper `mode` included, because references to locals would dangle.
std::vector<Place> Places() {
    std::vector<Place> places;
    // Returns a function that selects the operating mode and JOG submode first and then opens the
    // POSITION area.
    auto mode = [](int m, int sub) {
        return [m, sub](CSIEMENS802DCRTDlg& s) {
            g_OperatingMode = m;
            g_SinumerikJogMode = sub;
            s.SetActiveArea(C802DAreaPage::kPosition);
        };
    };
    // Reference-point menus need submode 2, the ordinary JOG menus below submode 0 and the
    // increment display submode 1.
    for (int st : {0, 1}) places.push_back({"JOG REF menu " + std::to_string(st), [=](CSIEMENS802DCRTDlg& s) {
                                                mode(0, 2)(s);
                                                MenuOf<C802DJogMenu>(s, 0).m_refMenuState = st;
                                            }});
    for (int st : {0, 1, 2, 3, 4, 6, 7, 8})
        places.push_back({"JOG menu " + std::to_string(st), [=](CSIEMENS802DCRTDlg& s) {
                              mode(0, 0)(s);
                              MenuOf<C802DJogMenu>(s, 0).m_menuState = st;
                          }});
    places.push_back({"JOG INC", [=](CSIEMENS802DCRTDlg& s) {
                          mode(0, 1)(s);
                          g_SinumerikJogIncrement = 0.01;
                      }});
    for (int st : {0, 1, 2, 4, 5, 6})
        places.push_back({"AUTO menu " + std::to_string(st), [=](CSIEMENS802DCRTDlg& s) {
                              mode(1, 0)(s);
                              MenuOf<C802DAutoMenu>(s, 1).m_menuState = st;
                          }});
    // AUTO's function views (G functions, M functions, axis feeds) and its coordinate choices.
    for (const std::vector<int>& keys : {std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{4},
                                         std::vector<int>{7, 6}, std::vector<int>{7, 7}})
        places.push_back({"AUTO keys " + std::to_string(keys.front()) + "/" + std::to_string(keys.back()),
                          [=](CSIEMENS802DCRTDlg& s) {
                              mode(1, 0)(s);
                              // The same screen serves the whole list and the entry before may
                              // have left another menu state, so the keys start from a refreshed
                              // state 0.
                              MenuOf<C802DAutoMenu>(s, 1).m_menuState = 0;
                              s.RefreshArea();
                              // Keys are sent in order, as an operator would press them: {7, 6}
                              // opens the menu behind key 7 and then chooses key 6 in it.
                              for (int key : keys) s.OnVerticalSoftKey(key);
                          }});
    for (int st : {0, 1, 4})
        places.push_back({"MDA menu " + std::to_string(st), [=](CSIEMENS802DCRTDlg& s) {
                              mode(3, 0)(s);
                              MenuOf<C802DMdaMenu>(s, 3).m_menuState = st;
                          }});
    // The view is set in the page's model, without keys.
    for (int view = 0; view <= 5; ++view)
        places.push_back({"program manager view " + std::to_string(view), [=](CSIEMENS802DCRTDlg& s) {
                              s.SetActiveArea(C802DAreaPage::kProgramManager);
                              static_cast<C802DPrgManager&>(*s.Page(C802DAreaPage::kProgramManager)).Model().SetViewState(view);
                          }});
    // Gives nine places, since two of the eleven numbers are left out.
    for (int st = 0; st <= 10; ++st)
        if (st != 4 && st != 5)
            places.push_back({"offset/param state " + std::to_string(st), [=](CSIEMENS802DCRTDlg& s) {
                                  s.SetActiveArea(C802DAreaPage::kOffsetParam);
                                  static_cast<C802DOffsetParam&>(*s.Page(C802DAreaPage::kOffsetParam)).SetPageState(st);
                              }});
    // The new-tool strips and the delete question, by their keys.
    for (const std::vector<int>& keys : {std::vector<int>{8, 1}, std::vector<int>{8, 2}, std::vector<int>{3}})
        places.push_back({"offset/param keys " + std::to_string(keys.back()), [=](CSIEMENS802DCRTDlg& s) {
                              s.SetActiveArea(C802DAreaPage::kOffsetParam);
                              // Starts from state 0, because the loop above ends at state 10 and
                              // the keys depend on the state.
                              static_cast<C802DOffsetParam&>(*s.Page(C802DAreaPage::kOffsetParam)).SetPageState(0);
                              for (int key : keys) s.OnVerticalSoftKey(key);
                          }});
    // Stops at 9: level 10 shows a cycle form and needs a cycle set up, which the next loop does
    // for each form.
    for (int level = 0; level <= 9; ++level)
        places.push_back({"program level " + std::to_string(level), [=](CSIEMENS802DCRTDlg& s) {
                              s.SetActiveArea(C802DAreaPage::kProgram);
                              static_cast<C802DProgram&>(*s.Page(C802DAreaPage::kProgram)).SetLevel(level);
                          }});
    for (const sinumerik::CycleForm802D& form : sinumerik::CycleForms802D())
        places.push_back({std::string("form ") + form.name, [id = form.id](CSIEMENS802DCRTDlg& s) {
                              s.SetActiveArea(C802DAreaPage::kProgram);
                              auto& program = static_cast<C802DProgram&>(*s.Page(C802DAreaPage::kProgram));
                              // Does what OpenCycle does, level 10 and then SetupCycle, because
                              // that method is private to the page.
                              program.SetLevel(10);
                              program.CycleEditor()->SetupCycle(id);
                          }});
    return places;
}

TEST_P(LabelFit802D, EveryTextFitsItsCell) {
    for (const Place& place : Places()) {
        place.reach(*screen);
        // Applies the level or menu state that reach has just set; without it the cells would
        // still show the place before.
        screen->RefreshArea();
        // Searched anew for each place and through all depths, so cells of nested pages are
        // included.
        for (const CColorStaticST* cell : screen->findChildren<CColorStaticST*>()) {
            if (!cell->isVisible()) continue;
            // ADD_FAILURE does not end the test, so one run lists the faults of all places.
            for (const std::string& fault : Faults(*screen, cell))
                ADD_FAILURE() << GetParam() << " " << place.name << ": " << Describe(cell) << ": " << fault;
        }
    }
}

// The mode titles in the language: AUTOMATIC has its own text, the others are the keys' names.
TEST_P(LabelFit802D, TheModeTitleSpeaksTheLanguage) {
    const std::string automatic = g_LangMain.GetValueNoMark("802DDLG", "TITLEAUTOMATIC");
    // An empty text would make the comparison at the end meaningless if the title were empty as
    // well.
    ASSERT_FALSE(automatic.empty());
    if (std::string(GetParam()) == "cn") {
        // Catches a Chinese file that still carries the English word.
        EXPECT_NE(automatic, "AUTOMATIC");
    }
    g_OperatingMode = 1;
    screen->SetActiveArea(C802DAreaPage::kPosition);
    screen->RefreshArea();
    EXPECT_EQ(screen->Title()->GetText(), automatic);
}

// Each TEST_P above runs twice, once for "en" and once for "cn"; the value also goes into the file
// names, as in lang_en_main.ini.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LabelFit802D, ::testing::Values("en", "cn"));

}  // namespace
