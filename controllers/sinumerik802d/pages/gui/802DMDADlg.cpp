/*
 * Implements two lower pages: the MDA page, a title over a text editor, and the JOG settings form.
 * The form has four number fields and a choice of spindle direction, and m_current, from 0 to 4,
 * says which of them has the cursor. NextField and PreviousField close the current field,
 * formatting its number, and then activate the neighbour. The editing keys go to the current
 * number field and do nothing while the choice is current. The entered values stay in the fields
 * as text and are not stored elsewhere here.
 */
#include "controllers/sinumerik802d/pages/gui/802DMDADlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802d/pages/gui/LowerPageParts802D.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

namespace {
using sinumerik802d::PageCell;
using sinumerik802d::PageText;
const kt::COLORREF kGrey = sinumerik802d::kPageGrey;
const kt::COLORREF kBlue = sinumerik802d::kPageBlue;
const kt::COLORREF kWhite = sinumerik802d::kPageWhite;
const kt::COLORREF kBlack = sinumerik802d::kPageBlack;
}  // namespace

// ---- MDA page ------------------------------------------------------------------------------------

C802DMDADlg::C802DMDADlg(QWidget* parent) : QWidget(parent) {
    // Set before the cells are made, since PageCell receives it.
    m_font = Font802D(14);
    m_title = PageCell(this, m_font, kGrey, kBlue);
    m_title->SetDlgCtrlID(17829);
    m_editor = new CSIEMENS802DMDARichEdit(this);
    m_editor->SetDlgCtrlID(17830);
    m_editor->SetColors(kWhite, kBlack);
}

void C802DMDADlg::LayoutControls() {
    m_title->setGeometry(0, 0, 455, 14);
    m_editor->SetWindowPosSize(0, 14, 455, 109);
}

void C802DMDADlg::LoadTexts() { m_title->SetText(" MDA -- " + PageText("802DDLG", "LABBLOCK")); }

void C802DMDADlg::SetBlockLine(int n) { m_editor->SetCursorLine(n); }

std::string C802DMDADlg::TitleText() const { return m_title->GetText(); }

void C802DMDADlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

// ---- JOG settings ----------------------------------------------------------------------------------

C802DJOGSettingDlg::C802DJOGSettingDlg(QWidget* parent) : QWidget(parent) {
    m_font = Font802D(14);
    m_title = PageCell(this, m_font, kGrey, kBlue);
    for (auto& label : m_labels) label = PageCell(this, m_font, kWhite, kBlack);
    static const char* const kUnits[3] = {"mm", "mm", "mm/min"};
    // Only the first three fields have a unit beside them; the fourth stands without one.
    for (size_t i = 0; i < m_units.size(); ++i) m_units[i] = PageCell(this, m_font, kWhite, kBlack, kUnits[i]);
    static const char* const kInitial[4] = {"0.000", "1.000", "0.000", "0.000"};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = new CSIEMENS802SEdit_802DM(this);
        m_fields[i]->SetColorsAndFont(kGrey, kBlue, &m_font);
        m_fields[i]->sinumerik::SinumerikParameterField::SetColors(kBlack, kt::RGB(255, 0, 25));
        m_fields[i]->m_strText = kInitial[i];
        // Field 0 alone stays active, which matches the starting value 0 of m_current.
        if (i != 0) m_fields[i]->Deactivate();
    }
    m_fields[0]->Activate();
    m_rotation = new CSIEMENS802SComboBox(this);
    m_rotation->AddString("M3");
    m_rotation->AddString("M4");
    m_rotation->SetCurSel(0);
    // The choice is activated only when the cursor reaches it through ActivateField.
    m_rotation->Deactivate();
}

void C802DJOGSettingDlg::LayoutControls() {
    m_title->setGeometry(0, 0, 455, 14);
    // Wider than their 60 pixels so that the language texts show whole before the fields at 220.
    for (int i = 0; i < 5; ++i) m_labels[size_t(i)]->setGeometry(20, 20 + 16 * i, 190, 14);
    for (int i = 0; i < 4; ++i) m_fields[size_t(i)]->SetWindowPosSize(220, 20 + 16 * i, 60, 14);
    for (int i = 0; i < 3; ++i) m_units[size_t(i)]->setGeometry(290, 20 + 16 * i, 60, 14);
    // The choice takes the fifth place in the same grid as the labels: 20 + 16 * 4 = 84.
    m_rotation->SetWindowPosSize(220, 84, 30, 14);
}

void C802DJOGSettingDlg::LoadTexts() {
    m_title->SetText(PageText("C802SCycleEditor", "TITLEPROPERTY"));
    // The first label comes from another section of the language file than the other four, so it
    // is set apart and the loop below starts at label 1.
    m_labels[0]->SetText(PageText("C802SCycleEditor", "RETRACTPLANEABS"));
    static const char* const kKeys[4] = {"LABSAFEDIST", "LABJOGFEEDRATE", "LABINCVAR", "LABDIROFROT"};
    for (int i = 0; i < 4; ++i) m_labels[size_t(i + 1)]->SetText(PageText("802DDLG", kKeys[i]));
}

// Gives null while the rotation choice is current. The editing keys and FormatCurrent rely on this
// to leave the choice alone.
CSIEMENS802SEdit_802DM* C802DJOGSettingDlg::CurrentValueField() const {
    return m_current >= 0 && m_current < 4 ? m_fields[size_t(m_current)] : nullptr;
}

// Runs when the cursor leaves a number field: a typed 12.5 becomes 12.500. It works on m_current,
// so it has to be called before that changes.
void C802DJOGSettingDlg::FormatCurrent() {
    CSIEMENS802SEdit_802DM* f = CurrentValueField();
    if (!f) return;
    f->m_strText = sinumerik::TrimmedDouble("%9.3lf", sinumerik::LeadingDouble(f->m_strText));
    f->Deactivate();
    f->Redraw();
}

// Does not deactivate the field left behind; the caller must have done so, or two fields would be
// active. The index must lie in 0 to 4.
void C802DJOGSettingDlg::ActivateField(int i) {
    m_current = i;
    if (i == kRotation) m_rotation->Activate();
    else m_fields[size_t(i)]->Activate();
}

// Stops at the rotation choice and does not wrap to the first field.
void C802DJOGSettingDlg::NextField() {
    if (m_current >= kRotation) return;
    FormatCurrent();
    ActivateField(m_current + 1);
}

void C802DJOGSettingDlg::PreviousField() {
    if (m_current == 0) return;
    // The choice holds no number to format, so leaving it only takes the activation away.
    if (m_current == kRotation) m_rotation->Deactivate();
    else FormatCurrent();
    ActivateField(m_current - 1);
}

void C802DJOGSettingDlg::CursorRight() {
    if (CSIEMENS802SEdit_802DM* f = CurrentValueField()) f->CursorRight();
}
void C802DJOGSettingDlg::CursorLeft() {
    if (CSIEMENS802SEdit_802DM* f = CurrentValueField()) f->CursorLeft();
}
void C802DJOGSettingDlg::Backspace() {
    if (CSIEMENS802SEdit_802DM* f = CurrentValueField()) f->Backspace();
}
void C802DJOGSettingDlg::DeleteChar() {
    if (CSIEMENS802SEdit_802DM* f = CurrentValueField()) f->DeleteChar();
}
void C802DJOGSettingDlg::InsertChar(int ch) {
    if (CSIEMENS802SEdit_802DM* f = CurrentValueField()) f->TypeChar(char(ch));
}

void C802DJOGSettingDlg::SelectNextItem() {
    // The test for an empty list also keeps the remainder below from dividing by zero.
    if (m_current != kRotation || m_rotation->GetCount() == 0) return;
    // Steps round the list: from M4 at index 1 the next is (1 + 1) % 2 = 0, which is M3.
    m_rotation->SetCurSel((m_rotation->GetCurSel() + 1) % m_rotation->GetCount());
    m_rotation->Redraw();
}

void C802DJOGSettingDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
