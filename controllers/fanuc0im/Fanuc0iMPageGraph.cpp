/*
 * Paints the graphic parameters as a table of fields and drives a key-in line that is separate
 * from the table. FieldText and paintEvent both read the list from fanuc0im::GraphFields(), so a
 * field's index means the same in each. Refresh shows or hides page and key-in line together and,
 * when showing, also takes over the unit's title and captions. Typed characters go to the key-in
 * line alone and change no field.
 */
#include "controllers/fanuc0im/Fanuc0iMPageGraph.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"
#include "controllers/fanuc0im/offsets/GraphFields.h"
#include "platform/Codepage.h"

#include <QPainter>

// The key-in line is a child of the parent, a sibling of this page, so it is placed in the
// parent's coordinates and has to be shown and hidden separately.
CFanuc0iMPageGraph::CFanuc0iMPageGraph(CFanuc0iMCRT& unit, QWidget* parent)
    : QWidget(parent), m_unit(unit), m_keyIn(new CFanuc0iLineInputCtrl(parent)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyIn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyIn->hide();
    hide();
}

void CFanuc0iMPageGraph::Layout(const QRect& page, const QRect& keyIn) {
    setGeometry(page);
    m_keyIn->SetWindowPos(keyIn.x(), keyIn.y(), keyIn.width(), keyIn.height());
}

void CFanuc0iMPageGraph::SetVariant(int variant) {
    m_variant = variant;
    ApplyKeyInLook(*m_keyIn, variant, m_font);
    update();
}

void CFanuc0iMPageGraph::SetPageFont(const QFont& font) {
    m_font = font;
    // The key-in line takes colours and font in one call, so a new font goes through SetVariant
    // with the current variant.
    SetVariant(m_variant);
}

void CFanuc0iMPageGraph::Refresh(bool shown) {
    setVisible(shown);
    m_keyIn->setVisible(shown);
    // When hiding, title and captions stay untouched, so whatever else wrote them is not
    // overwritten.
    if (!shown) return;
    m_unit.HighlightSoftKey(1);
    m_unit.SetTitleText(g_LangFanucPages.GetValueNoMark("Fanuc0iPageGraph", "TITLE"));
    m_unit.SetCaptionText(1, g_LangFanucPages.GetValueNoMark("Fanuc0iPageGraph", "BTN0"));
    m_unit.SetCaptionText(2, g_LangFanucPages.GetValueNoMark("Fanuc0iPageGraph", "BTN1"));
    for (int n = 3; n <= 5; ++n) m_unit.SetCaptionText(n, "");
    update();
}

void CFanuc0iMPageGraph::TypeChar(char c) {
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') m_keyIn->AppendChar(c);
}

std::string CFanuc0iMPageGraph::FieldText(int field) const {
    const auto fields = fanuc0im::GraphFields();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (field < 0 || size_t(field) >= fields.size()) return {};
    const fanuc0im::GraphField& f = fields[size_t(field)];
    return f.key ? g_LangFanucPages.GetValueNoMark("Fanuc0iGraphParam", f.key) : std::string(f.text);
}

void CFanuc0iMPageGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool light = m_variant >= 3 && m_variant <= 5;
    const QColor back = light ? QColor(192, 195, 203) : QColor(64, 64, 64);
    p.fillRect(rect(), back);
    p.setFont(m_font);
    const auto fields = fanuc0im::GraphFields();
    // Dialog units to pixels of the page.
    auto place = [](int x, int y, int w) { return QRect(x * 3 / 2, y * 8 / 5 + 2, w * 3 / 2, 13); };
    for (size_t i = 0; i < fields.size(); ++i) {
        const fanuc0im::GraphField& f = fields[i];
        // With integer division, x 100, y 33, width 20 becomes x 150, y 54 (264 / 5 = 52, plus 2),
        // width 30.
        QRect r = place(f.x, f.y, f.width);
        QColor text = light ? QColor(Qt::black) : f.value ? QColor(Qt::white) : QColor(0, 155, 155);
        if (f.plane) {
            const QColor box = m_variant == 3 ? QColor(Qt::black) : light ? QColor(255, 255, 0) : QColor(Qt::white);
            text = m_variant == 3 ? QColor(192, 195, 203) : light ? QColor(Qt::black) : QColor(64, 64, 64);
            p.fillRect(r, box);
        }
        if (!f.value) r.setWidth(300 - r.x());  // a label's text may run past its template width
        p.setPen(text);
        p.drawText(r, int((f.value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter), kt::FromCp936(FieldText(int(i))));
    }
}
