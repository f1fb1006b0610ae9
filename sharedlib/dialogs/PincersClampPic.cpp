/*
 * Draws a workpiece held in a vice from two sides and moves it by steps that are checked first.
 * Sizes are in millimetres while both offsets are in the display unit, so the Move methods and
 * Draw multiply the offsets by GetUnitToMmFactor before combining them with sizes. Each setter and
 * each accepted step calls update(), which leads through paintEvent to Draw. The limits are tested
 * in the Move methods alone; the setters store what they are given.
 */
#include "sharedlib/dialogs/PincersClampPic.h"

#include "platform/Codepage.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/LumoDialog.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(12, 108, 200);
const QColor kJaw(128, 64, 0);
const QColor kBed(108, 44, 0);
const QColor kWorkpiece(128, 128, 0);

// Rounded to whole pixels, one pixel wider and higher than scaled.
QRect Pixels(double x, double y, double w, double h, double s) {
    // The extra pixel makes neighbouring parts overlap, so rounding leaves no gap between them. At
    // scale 0.5, x 10 and width 20 give left 5 and width 11.
    return QRect(int(x * s + 0.5), int(y * s + 0.5), int(w * s + 0.5) + 1, int(h * s + 0.5) + 1);
}

void Fill(QPainter& p, double x, double y, double w, double h, double s, const QColor& colour) {
    p.fillRect(Pixels(x, y, w, h, s), colour);
}

QString Length(double millimetres) {
    std::string text;
    lumo::FormatDisplayLength(millimetres, text);
    return QString::fromStdString(text);
}

// A dimension mark left of x between two rows: ticks at both ends, the line broken for the text.
void Mark(QPainter& p, int x, int rowA, int rowB, const QString& text, bool quarters) {
    // The rows may come in either order; upper is the smaller one because y grows downwards.
    const int upper = std::min(rowA, rowB);
    const int d = std::abs(rowA - rowB);
    p.drawLine(x - 20, upper, x, upper);
    p.drawLine(x - 20, upper + d, x, upper + d);
    // The two styles differ in where the line breaks: between one and three quarters of the
    // height, or between one third and nine tenths.
    if (quarters) {
        p.drawLine(x - 10, upper, x - 10, upper + d / 4);
        p.drawLine(x - 10, upper + d - d / 4, x - 10, upper + d);
    } else {
        p.drawLine(x - 10, upper, x - 10, upper + d / 3);
        p.drawLine(x - 10, upper + 9 * d / 10, x - 10, upper + d);
    }
    p.drawText(QPoint(x - 20, upper + d / 3 + p.fontMetrics().ascent()), text);
}

}  // namespace

CPincersClampPic::CPincersClampPic(QWidget* parent)
    : QWidget(parent), m_dOffsetV(CLumoDialog::ToDisplay(10)), m_dOffsetH(CLumoDialog::ToDisplay(10)) {}

void CPincersClampPic::SetWorkpieceSize(double length, double width, double height) {
    m_dWpLength = length;
    m_dWpWidth = width;
    m_dWpHeight = height;
    update();
}

void CPincersClampPic::SetViceSize(double length, double width, double height, double bedHeight) {
    m_dViceLength = length;
    m_dViceWidth = width;
    m_dViceHeight = height;
    m_dBedHeight = bedHeight;
    update();
}

void CPincersClampPic::SetClampOffsets(double vertical, double horizontal) {
    m_dOffsetV = CLumoDialog::ToDisplay(vertical);
    m_dOffsetH = CLumoDialog::ToDisplay(horizontal);
    update();
}

int CPincersClampPic::MoveClampOffsetV(double step, std::string& message) {
    const double moved = lumo::GetUnitToMmFactor() * (m_dOffsetV + step);
    // Keeps at least 2 mm of the workpiece inside the jaws. With the initial sizes the limit is 70
    // - 20 - 2 = 48 mm above the bed. A refused step leaves the offset unchanged.
    if (moved < 0 || moved > m_dViceHeight - m_dBedHeight - 2) {
        message = lumo::LangText(kSection, "FAILHEIGHT");
        return 0;
    }
    m_dOffsetV += step;
    update();
    return 1;
}

int CPincersClampPic::MoveClampOffsetH(double step, std::string& message) {
    const double moved = lumo::GetUnitToMmFactor() * (m_dOffsetH + step);
    // Refuses once less than a quarter of the workpiece width would overlap the vice. For a width
    // of 100 and a vice of 120, the offset may reach 60 + 25 = 85 mm to either side.
    if (m_dWpWidth * 0.25 > m_dWpWidth * 0.5 - (std::fabs(moved) - m_dViceWidth * 0.5)) {
        message = lumo::LangText(kSection, "FAILWIDTH");
        return 0;
    }
    m_dOffsetH += step;
    update();
    return 1;
}

void CPincersClampPic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, width(), height());
}

void CPincersClampPic::Draw(QPainter& p, int w, int h) const {
    const double f = lumo::GetUnitToMmFactor();
    const double offV = f * m_dOffsetV, offH = f * m_dOffsetH;
    const double wpL = m_dWpLength, wpW = m_dWpWidth, wpH = m_dWpHeight;
    const double vL = m_dViceLength, vW = m_dViceWidth, vH = m_dViceHeight, bed = m_dBedHeight;
    p.fillRect(0, 0, w, h, kBackground);
    // The smallest of three scales wins: the height of the front view, the height of the top view,
    // and both views side by side.
    const double s = std::min({(h - 10) / (2 * wpH + vH), (h - 10) / (1.5 * wpW + vW), (w - 20) / (2 * (wpL + vL))});
    // Zero or negative sizes can give a scale that is infinite, NaN or not positive; just the
    // background is painted then, and the division below is never reached.
    if (!(s > 0) || !std::isfinite(s)) return;
    // Five pixels expressed in millimetres, so the margins keep their size on screen at any scale.
    const double m = 5 / s;

    // Front view.
    const double jawTop = 2 * wpH + 2 * m;
    const double left = m;
    Fill(p, left, jawTop, 0.75 * vL, vH, s, kJaw);
    Fill(p, left + 0.75 * vL, jawTop + vH - bed, wpL, bed, s, kJaw);
    Fill(p, left + 0.75 * vL + wpL, jawTop, 0.25 * vL, vH, s, kJaw);
    // Built up from the bottom of the vice: the bed, the vertical offset, then the workpiece
    // height. At offset 10 with the initial sizes the top lies 10 + 50 + 20 - 70 = 10 mm above the
    // jaws, which is the length the mark shows.
    const double wpTop = jawTop + vH - bed - offV - wpH;
    Fill(p, left + 0.75 * vL, wpTop, wpL, wpH, s, kWorkpiece);

    // Top view.
    const double x0 = 3 * m + vL + wpL;
    // Leaves three quarters of the workpiece width above the vice for sideways movement.
    const double viceTop = 0.75 * wpW + m;
    Fill(p, x0, viceTop, 0.75 * vL, vW, s, kJaw);
    Fill(p, x0 + 0.75 * vL, viceTop, wpL, vW, s, kBed);
    Fill(p, x0 + 0.75 * vL + wpL, viceTop, 0.25 * vL, vW, s, kJaw);
    // Offset 0 centres the workpiece on the vice, and a positive offset moves it up the picture.
    // With widths 100 and 120, an offset of 10 puts its upper edge level with the vice's.
    const double wpUpper = viceTop + vW / 2 - wpW / 2 - offH;
    Fill(p, x0 + 0.75 * vL, wpUpper, wpL, wpW, s, kWorkpiece);

    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBackgroundMode(Qt::TransparentMode);
    auto row = [s](double y) { return int(y * s + 0.5); };
    const int xFront = int((left + 0.75 * vL) * s + 0.5);
    Mark(p, xFront, row(jawTop), row(wpTop), Length(std::fabs(offV + wpH - vH + bed)), false);
    const int xTop = int((x0 + 0.75 * vL) * s + 0.5);
    const double wpLower = wpUpper + wpW, viceLower = viceTop + vW;
    if (wpLower >= viceLower) Mark(p, xTop, row(viceLower), row(wpLower), Length(std::fabs(offH - vW / 2 + wpW / 2)), true);
    else Mark(p, xTop, row(viceTop), row(wpUpper), Length(std::fabs(offH - vW / 2 + wpW / 2)), true);
}
