/*
 * Draws a small table from label widgets, with a movable bar marking the row of the chosen axis.
 * The constructor creates the cells and files them by control id; LayoutControls and LoadTexts
 * later find them there, to place them and to fill in the language texts. SelectAxis moves the bar
 * and publishes the axis in g_HandWheelAxis. Stacking matters, because boxes, texts, frame and bar
 * are overlapping siblings.
 */
#include "controllers/sinumerik802d/pages/gui/802DWheelSelDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "state/HandWheelState.h"
#include "ui/ColorStaticST.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);
// Tops of the bar for rows X, Y and Z: 22 apart like the axis letters and 2 above each letter's
// top (48, 70, 92).
constexpr int kMarkerY[3] = {46, 68, 90};
}  // namespace

C802DWheelSelDlg::C802DWheelSelDlg(QWidget* parent) : QWidget(parent) {
    m_font = Font802D(14);
    m_font.setWeight(QFont::Medium);
    Make(kTitle, "", true);
    Make(kHeader, "", false);
    Make(kAxisLabel, "", false);
    Make(kNumberLabel, "", false);
    static const char* const kWheels[3] = {"1", "2", "3"};
    static const char* const kAxes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        Make(kFirstWheel + i, kWheels[i], false);
        Make(kFirstAxis + i, kAxes[i], false);
    }
    // Boxes are created after the texts, so Qt puts them in front until LayoutControls lowers
    // them.
    for (int i = 0; i < 4; ++i) Make(kFirstBox + i, "", false);
    Make(kMarkerFrame, "", true);
    // The marker: a bar across the selected row.
    QPixmap bar(28, 20);
    bar.fill(kt::ToQColor(kBlue));
    m_marker = new QLabel(this);
    m_marker->setPixmap(bar);
    m_marker->resize(bar.size());
}

CColorStaticST* C802DWheelSelDlg::Make(int id, const char* text, bool grey) {
    auto* field = new CColorStaticST(this);
    field->SetDlgCtrlID(id);
    field->SetColorsAndFont(grey ? kGrey : kWhite, grey ? kBlue : kBlack, &m_font);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->SetText(text);
    // Ids must be unique: a repeated one would replace the entry and leave the earlier cell out of
    // reach of Place and FieldText.
    m_fields[id] = field;
    return field;
}

std::string C802DWheelSelDlg::FieldText(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? std::string() : it->second->GetText();
}

void C802DWheelSelDlg::Place(int id, int x, int y, int w, int h) {
    const auto it = m_fields.find(id);
    if (it != m_fields.end()) it->second->setGeometry(x, y, w, h);
}

void C802DWheelSelDlg::SelectAxis(int axis) {
    if (axis == m_axis) return;
    // The same mapping is used in LayoutControls; the two must agree or a new layout would move
    // the bar.
    const int row = axis == 0 ? 0 : axis == 1 ? 1 : 2;
    m_marker->move(52, kMarkerY[row]);
    // The frame is filled here, so the marker sits in front of it.
    m_marker->raise();
    m_marker->update();
    m_axis = axis;
    // The value is passed on as given: 5 marks the Z row, but 5 is what is stored.
    g_HandWheelAxis = axis;
}

void C802DWheelSelDlg::SetHeader() {
    const char* key = m_coordinates == 1 ? "TITLEMACHINE" : "TITLEWORKPIECE";
    // operator[] would add a null entry for an unknown id, so the cell must have been made by the
    // constructor.
    m_fields[kHeader]->SetText(g_LangMain.GetValueNoMark("802DDLG", key));
}

void C802DWheelSelDlg::ToggleCoordinates() {
    m_coordinates = m_coordinates ? 0 : 1;
    SetHeader();
}

void C802DWheelSelDlg::LoadTexts() {
    m_fields[kTitle]->SetText(" " + g_LangMain.GetValueNoMark("C802SWheelSelDlg", "HANDWHEEL"));
    SetHeader();
    m_fields[kAxisLabel]->SetText(g_LangMain.GetValueNoMark("C802SWheelSelDlg", "AXIS"));
    m_fields[kNumberLabel]->SetText(g_LangMain.GetValueNoMark("C802SWheelSelDlg", "NUMBER"));
}

void C802DWheelSelDlg::LayoutControls() {
    Place(kTitle, 0, 0, 152, 15);
    Place(kHeader, 82, 1, 60, 13);
    // The header lies within the title's rectangle and has to be in front of it.
    m_fields[kHeader]->raise();
    Place(kFirstBox, 0, 15, 50, 30);
    Place(kFirstBox + 1, 0, 46, 50, 78);
    Place(kFirstBox + 2, 51, 15, 101, 30);
    Place(kFirstBox + 3, 51, 46, 101, 78);
    Place(kAxisLabel, 0, 20, 50, 15);
    // Wide enough for "No." and its Chinese, above the wheels' numbers.
    Place(kNumberLabel, 56, 15, 30, 15);
    for (int i = 0; i < 3; ++i) {
        // Gives x = 51, 89 and 127 for wheels 1, 2 and 3.
        Place(kFirstWheel + i, 51 + 38 * i, 30, 10, 15);
        Place(kFirstAxis + i, 20, 48 + 22 * i, 10, 15);
    }
    // The labels and numbers sit on the white boxes.
    for (int i = 0; i < 4; ++i) m_fields[kFirstBox + i]->lower();
    Place(kMarkerFrame, 51, 46, 30, 78);
    m_fields[kMarkerFrame]->raise();
    const int row = m_axis == 0 ? 0 : m_axis == 1 ? 1 : 2;
    // The bar covers x 52..79 and so leaves one pixel of the frame (51..80) on each side. It is
    // raised last, after the frame.
    m_marker->move(52, kMarkerY[row]);
    m_marker->raise();
}

void C802DWheelSelDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black shows through the one-pixel gaps between the boxes, at x = 50 and y = 45, as the
    // table's dividing lines.
    p.fillRect(rect(), Qt::black);
}
