/*
 * Shows a fixed table of graphic parameters above a key-in line. The rows of one static list are
 * turned into label cells when the table is built, and the cells are kept in a map by id. Later
 * passes look the cells up there to recolour them and to reload the captions in the current
 * language. The page passes its look and refresh calls on to the table. Laying out the page hides
 * the table, and it is the next Refresh that brings it back, so a layout has to be followed by a
 * refresh.
 */
#include "controllers/fanuc0i/Fanuc0iPageGraph.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

namespace {

constexpr kt::COLORREF kBack = kt::RGB(192, 195, 203);
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
constexpr kt::COLORREF kYellow = kt::RGB(255, 255, 0);

// One row of the table: caption (id 0: none) with its language key, name, value; y in dialog units.
struct ParamRow {
    // Top edge of the row, turned into pixels by Down. The last row, at 75, starts at pixel 121
    // and is 13 high, so it ends well inside the table's height of 180.
    int y;
    int captionId;
    const char* caption;  // CP936
    const char* key;
    int nameId;
    const char* name;
    int valueId;
    const char* value;
};

// Eight names, eight values and seven captions make 23 cells. A row without a caption needs
// captionId 0, because the loops test that field before they touch the caption or its key, which
// are null there. The ids must differ from each other, as they are the keys of the cell map.
const ParamRow kRows[] = {
    {5, 10213, "\xb2\xc4\xc1\xcf\xb3\xa4", "LENG", 10214, "W=", 10215, "30"},
    {15, 10216, "\xb2\xc4\xc1\xcf\xbe\xb6", "RADIUS", 10217, "D=", 10218, "30"},
    {25, 10230, "\xc3\xe8\xbb\xad\xd6\xd5\xc1\xcb\xb5\xa5\xbd\xda", "END", 10231, "N=", 10232, "57600"},
    {35, 10233, "\xd7\xd4\xb6\xaf\xcf\xfb\xc8\xa5", "DEL", 10234, "A=", 10235, "1"},
    {45, 10236, "\xcf\xde\xd6\xc6", "LIMIT", 10237, "L=", 10238, "0"},
    {55, 10223, "\xbb\xad\xc3\xe6\xd6\xd0\xd0\xc4\xd7\xf8\xb1\xea", "CENTER", 10224, "X=", 10227, "55000"},
    {65, 0, nullptr, nullptr, 10226, "Z=", 10229, "-25000"},
    {75, 10219, "\xb1\xb6\xc2\xca", "RATE", 10221, "S=", 10222, "70"},
};

// Dialog units of the 8-point dialog font: 1.5 pixels across, 1.625 down.
int Across(int units) { return units * 3 / 2; }
// Integer division drops the fraction: 5, 15 and 25 become 8, 24 and 40 pixels. The rows are thus
// about 16 pixels apart and a cell of Down(8) = 13 pixels doesn't touch the next one.
int Down(int units) { return units * 13 / 8; }

}  // namespace

CFanuc0iGraphParam::CFanuc0iGraphParam(IFanuc0iScreen& screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    auto add = [this](int id, const char* text, int y, int x, int w, Qt::Alignment align) {
        auto* cell = new CColorStaticST(this);
        // Clicks on a label go through to the table beneath it.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->setGeometry(Across(x), Down(y), Across(w), Down(8));
        cell->setAlignment(align | Qt::AlignVCenter);
        cell->SetText(text);
        // SetColors takes the background first and the text second. The W value starts inverted,
        // as the cell under the cursor.
        cell->SetColors(id == kWorkLengthValue ? kBlack : kBack, id == kWorkLengthValue ? kBack : kBlack);
        // The map doesn't own the cell; the table deletes it as its Qt parent.
        m_cells[id] = cell;
    };
    for (const ParamRow& r : kRows) {
        // The captions reach to the names: the English ones are wider than the Chinese.
        if (r.captionId) add(r.captionId, r.caption, r.y, 5, 75, Qt::AlignLeft);
        // The caption ends at unit 80, so the name at 81 just clears it. The value ends at 137,
        // which is pixel 205 of the 300 available.
        add(r.nameId, r.name, r.y, 81, 11, Qt::AlignLeft);
        add(r.valueId, r.value, r.y, 105, 32, Qt::AlignRight);
    }
}

CColorStaticST* CFanuc0iGraphParam::Cell(int id) const {
    // An id that isn't in the map gives null, so callers with an id from outside kRows must test
    // the result.
    const auto it = m_cells.find(id);
    return it == m_cells.end() ? nullptr : it->second;
}

// Sets the colours again for the chosen look, gives each cell the unit's font and ends with the
// captions, so a change of look also picks up the current language.
void CFanuc0iGraphParam::ApplyLayout(bool framed) {
    const QFont& font = m_screen.ScreenFont(IFanuc0iScreen::Font::Times14);
    for (const auto& [id, cell] : m_cells) {
        if (id == kWorkLengthValue) cell->SetColors(framed ? kYellow : kBlack, framed ? kBlack : kBack);
        else cell->SetColors(kBack, kBlack);
        cell->setFont(font);
    }
    LoadTexts();
}

void CFanuc0iGraphParam::LoadTexts() {
    // Cell can be used without a null test because the constructor made a cell for each caption id
    // of the same list.
    for (const ParamRow& r : kRows)
        if (r.captionId) Cell(r.captionId)->SetText(g_LangMain.GetValueNoMark("CFanuc0iGraphParam", r.key));
}

void CFanuc0iGraphParam::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kt::ToQColor(m_screen.ScreenColour())); }

// ---- the page ----------------------------------------------------------------------------------

CFanuc0iPageGraph::CFanuc0iPageGraph(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent), m_params(new CFanuc0iGraphParam(screen, this)) {
    m_params->setGeometry(0, 0, CFanuc0iGraphParam::kWidth, CFanuc0iGraphParam::kHeight);
    m_params->hide();
}

// Places everything itself and doesn't call the base class's layout. The table keeps its fixed
// size whatever the page's size is.
void CFanuc0iPageGraph::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    // The line is 20 pixels high and ends 3 pixels above the page's lower edge.
    KeyInLine()->SetWindowPos(0, height - 23, width, 20);
    KeyInLine()->show();
    m_params->setGeometry(0, 0, CFanuc0iGraphParam::kWidth, CFanuc0iGraphParam::kHeight);
    m_params->hide();
    // The table reaches over the line's place; the line stays in front.
    KeyInLine()->raise();
}

void CFanuc0iPageGraph::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    // Screen variants 5 to 8 are the framed looks.
    m_params->ApplyLayout(v >= 5 && v <= 8);
}

void CFanuc0iPageGraph::Refresh() {
    Screen().HighlightSoftKey(1);
    // Undoes the hide of the constructor and of LayoutPage.
    ShowChildWindow(m_params, 1);
    m_params->LoadTexts();
}

void CFanuc0iPageGraph::UpdateTitle() { Screen().SetTitleText(g_LangCnc.GetValueNoMark("Fanuc0iPageGraph", "TITLE")); }

// Keys 1 and 2 get captions, and 3 to 5 are emptied so that those of the page shown before don't
// stay. The returned 1 is the key that Refresh highlights too.
int CFanuc0iPageGraph::UpdateSoftKeys() {
    Screen().SetCaptionText(1, g_LangCnc.GetValueNoMark("Fanuc0iPageGraph", "BTN0"));
    Screen().SetCaptionText(2, g_LangCnc.GetValueNoMark("Fanuc0iPageGraph", "BTN1"));
    for (int n = 3; n <= 5; ++n) Screen().SetCaptionText(n, "");
    return 1;
}
