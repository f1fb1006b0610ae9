/*
 * Applies a template's font and layout to a dialog and can later give the old font back. Apply
 * works out the font first, since the base units for every position and size come from it, then
 * walks the controls by identifier. Restore walks them again for the font only; positions and
 * sizes stay as Apply left them.
 */
#include "ui/DlgFontChanger.h"

#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/FontMap.h"
#include "ui/DialogTemplate.h"

#include <QFontMetrics>

#include <cstdlib>

// Forgets the dialog without giving its font back, so call Restore first if that is wanted.
void CDlgFontChanger::Clear() {
    m_templateId = 0;
    m_dialog = nullptr;
    m_font.reset();
    m_previousFont.reset();
    m_faceName.clear();
}

int CDlgFontChanger::FontPixelHeight(int points, double dotsPerInch) {
    // The absolute value accepts negative sizes. 8 points at 96 dots per inch is 10.67, rounded to
    // 11.
    return int(std::abs(points) * dotsPerInch / 72.0 + 0.5);
}

QString CDlgFontChanger::FreeFaceFor(const std::string& face) { return kt::MapFontFamily(face); }

// Both lists are walked forwards only: with children 5, 9, 7 and items 5, 7 the 9 is passed over.
// Controls sharing an identifier are matched in turn. An item without a match ends the walk, so
// the items after it are not visited. Needs m_dialog to be set.
template <typename Visit>
void CDlgFontChanger::WalkControls(const DialogTemplate& tmpl, Visit visit) const {
    QList<QWidget*> children = m_dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qsizetype next = 0;
    for (const DialogItemTemplate& item : tmpl.items) {
        qsizetype found = -1;
        for (qsizetype i = next; i < children.size(); ++i) {
            if (ControlId(children[i]) == item.id) {
                found = i;
                break;
            }
        }
        if (found < 0) return;
        visit(children[found], item);
        next = found + 1;
    }
}

bool CDlgFontChanger::Apply(QWidget* dialog, int templateId, double dotsPerInch) {
    // Runs before the arguments are checked, so even a call that fails restores the earlier
    // dialog.
    if (m_dialog) Restore();
    const DialogTemplate* tmpl = FindDialogTemplate(templateId);
    if (!dialog || !tmpl) return false;
    m_dialog = dialog;
    m_templateId = templateId;

    const bool setFont = tmpl->style & DialogTemplate::DS_SETFONT;
    m_faceName = setFont ? tmpl->faceName : "Tahoma";
    QFont font(FreeFaceFor(m_faceName));
    font.setPixelSize(std::max(1, FontPixelHeight(setFont ? tmpl->pointSize : 8, dotsPerInch)));
    font.setWeight(QFont::Weight(std::clamp(setFont ? tmpl->weight : 400, 1, 1000)));
    font.setItalic(setFont && tmpl->italic);
    m_font = font;

    // Must be saved before setFont replaces it.
    m_previousFont = dialog->font();
    dialog->setFont(font);

    const kt::DialogBaseUnits units = kt::BaseUnitsOf(font);
    const int hb = units.x, vb = units.y;
    // With a base of 6, 201 units across make 301.5 + 0.5 = 302 pixels.
    dialog->resize(ToPixelsX(tmpl->cx, hb), ToPixelsY(tmpl->cy, vb));

    WalkControls(*tmpl, [&](QWidget* control, const DialogItemTemplate& item) {
        control->setGeometry(ToPixelsX(item.x, hb), ToPixelsY(item.y, vb), ToPixelsX(item.cx, hb),
                             ToPixelsY(item.cy, vb));
        control->setFont(font);
    });
    return true;
}

void CDlgFontChanger::Restore() {
    // The QPointer also turns null when the dialog is destroyed, so a late call does nothing.
    if (!m_dialog) return;
    const DialogTemplate* tmpl = FindDialogTemplate(m_templateId);
    if (m_previousFont) {
        m_dialog->setFont(*m_previousFont);
        // The controls get the dialog's former font, not fonts of their own from before Apply.
        if (tmpl) WalkControls(*tmpl, [&](QWidget* control, const DialogItemTemplate&) { control->setFont(*m_previousFont); });
    }
    m_dialog = nullptr;
    m_font.reset();
    m_previousFont.reset();
}
