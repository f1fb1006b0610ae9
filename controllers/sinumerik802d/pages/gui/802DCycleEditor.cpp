/*
 * Mirrors the state of the headless cycle editor it inherits from into Qt controls. The
 * constructor creates a label, a number field and a choice field for each row, and the base class
 * decides through m_places where a row lies and which of them show. Changed copies titles,
 * picture, fields, lists and scroll position in one direction, from the base members to the
 * controls. A value set directly on a control is therefore lost at the next change.
 */
#include "controllers/sinumerik802d/pages/gui/802DCycleEditor.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "platform/gui/Resources.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kRowHeight = 15;
}

C802DCycleEditor::C802DCycleEditor(QWidget* parent) : QWidget(parent) {
    m_title = new CColorStaticST(this);
    m_help = new CColorStaticST(this);
    m_picture = new QLabel(this);
    m_title->SetBkColor(kt::RGB(192, 192, 192));
    m_title->SetTextColor(kt::RGB(30, 80, 130));
    m_help->SetBkColor(kt::RGB(255, 255, 255));
    m_help->SetTextColor(kt::RGB(0, 0, 0));
    for (int n = 0; n < kRows; ++n) {
        m_labels[size_t(n)] = new CColorStaticST(this);
        m_labels[size_t(n)]->SetBkColor(kt::RGB(255, 255, 255));
        m_labels[size_t(n)]->SetTextColor(kt::RGB(0, 0, 0));
        m_edits[size_t(n)] = new CSIEMENS802SEdit_802DM(this);
        m_edits[size_t(n)]->SetBkColor(kt::RGB(192, 192, 192));
        m_edits[size_t(n)]->SetTextColor(kt::RGB(30, 80, 130));
        // The qualified name selects the SetColors of SinumerikParameterField, which takes its own
        // pair of colours apart from the two set above.
        m_edits[size_t(n)]->sinumerik::SinumerikParameterField::SetColors(kt::RGB(0, 0, 0), kt::RGB(255, 0, 25));
        m_combos[size_t(n)] = new CSIEMENS802SComboBox(this);
        m_combos[size_t(n)]->Deactivate();
    }
    m_scroll = new CSIMENSScrollBar_802DM(this);
    m_scroll->SetBkColor(kt::RGB(224, 224, 224));
    // A starting range only; LayoutControls ends in Changed, which sets the range from
    // m_nScrollMax.
    m_scroll->SetRange(0, 16);
    m_scroll->SetPos(0);
    // Must stay last, because Changed is reached from here and dereferences all the controls made
    // above.
    LayoutControls();
}

void C802DCycleEditor::LayoutControls() {
    CycleEditor802D::LayoutControls();
    m_title->setGeometry(0, 0, 455, 18);
    m_help->setGeometry(100, 2, 355, 14);
    // The help line lies over the right part of the title and would be covered without this.
    m_help->raise();
    m_picture->move(2, 30);
    m_scroll->SetWindowPosSize(430, 20, 15, 255);
    Changed();
}

std::string C802DCycleEditor::HelpText() const {
    const std::string key = HelpKey();
    // A row without a help key gives an empty text and no lookup in the language file.
    return key.empty() ? std::string() : g_LangMain.GetValueNoMark("C802SCycleEditor", key.c_str());
}

void C802DCycleEditor::Changed() {
    m_title->SetText(Title());
    m_help->SetText(HelpText());
    // The picture is loaded only when its number changes, not on each key press. The shown number
    // starts at -1, so the first call goes through even for number 0, which clears the label.
    if (m_nPicture != m_shownPicture) {
        m_shownPicture = m_nPicture;
        const QPixmap picture = m_nPicture ? kt::LoadBitmapResource(m_nPicture) : QPixmap();
        m_picture->setPixmap(picture);
        // An empty picture shrinks the label to nothing.
        m_picture->resize(picture.isNull() ? QSize(0, 0) : picture.size());
    }
    for (int n = 0; n < kRows; ++n) {
        const RowPlace& place = m_places[size_t(n)];
        CColorStaticST* label = m_labels[size_t(n)];
        // Room for the longest names (_KNAME) between the picture and the fields.
        label->setGeometry(240, place.y, 60, kRowHeight);
        label->SetText(Label(n));
        label->setVisible(place.label);
        CSIEMENS802SEdit_802DM* edit = m_edits[size_t(n)];
        const sinumerik::InputField802D& field = m_fields[size_t(n)];
        // These are plain members, so assigning them repaints nothing by itself; the update call
        // below does that.
        edit->m_strText = field.m_strText;
        edit->m_nCursor = field.m_nCursor;
        edit->m_nState = field.m_nState;
        edit->SetWindowPosSize(300, place.y, 90, kRowHeight);
        // The number field and the choice field share one rectangle at x 300, and the flags of the
        // row's place decide which is visible.
        edit->setVisible(place.number);
        edit->update();
        CSIEMENS802SComboBox* combo = m_combos[size_t(n)];
        const sinumerik::SinumerikSelectionList& list = m_choices[size_t(n)];
        // The list is emptied first, since items would otherwise pile up with each change. The
        // selection follows the items because it is an index into them.
        combo->ResetContent();
        for (const std::string& item : list.Items()) combo->AddString(item);
        combo->SetCurSel(list.GetCurSel());
        if (list.m_nActive) combo->Activate();
        else combo->Deactivate();
        combo->SetWindowPosSize(300, place.y, 90, kRowHeight);
        combo->setVisible(place.choice);
        combo->update();
    }
    m_scroll->SetRange(0, m_nScrollMax);
    m_scroll->SetPos(m_nScrollPos);
    m_scroll->setVisible(m_bScrollShown);
}

void C802DCycleEditor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
