#include "platform/gui/DialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>

namespace kt {
namespace {
// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    long long q = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
    return int(q);
}
}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics m(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = m.horizontalAdvance(letters);
    DialogBaseUnits u;
    u.x = std::max(1, (width / 26 + 1) / 2);
    u.y = std::max(1, m.height());
    return u;
}

DialogBaseUnits DefaultDialogBaseUnits() { return DialogBaseUnits{}; }

int DluToPixelsX(int dlu, const DialogBaseUnits& u) { return MulDiv(dlu, u.x, 4); }
int DluToPixelsY(int dlu, const DialogBaseUnits& u) { return MulDiv(dlu, u.y, 8); }

QRect DluRect(int x, int y, int width, int height, const DialogBaseUnits& u) {
    int left = DluToPixelsX(x, u), top = DluToPixelsY(y, u);
    int right = DluToPixelsX(x + width, u), bottom = DluToPixelsY(y + height, u);
    return QRect(left, top, right - left, bottom - top);
}

int CaptionWidthFor(const QString& title) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The caption's icon and its minimise, maximise and close boxes take about two lines each
    // with their gaps, and the frame's padding one more.
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

}  // namespace kt
