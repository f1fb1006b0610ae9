/*
 * Holds the typed text in a key buffer and draws it in a look chosen at paint time from the screen
 * variant. Each edit changes the buffer and then asks for a repaint. The variant comes from two
 * callbacks shared by all the lines, so they are registered once and not for each control.
 */
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The static inside the function is built on first use, so a source can be registered at any point
// of start-up.
std::function<int()>& MillSource() {
    static std::function<int()> source;
    return source;
}
std::function<int()>& LatheSource() {
    static std::function<int()> source;
    return source;
}

enum class LineLook { None, Plain, Framed, Dark };

// The two units number their framed looks differently: variant 5 is framed on the mill and dark on
// the lathe, variant 7 the other way round. Any other number from 0 up is dark, apart from 3.
LineLook LookOf(int variant, bool mill) {
    if (variant < 0) return LineLook::None;
    if (variant == 3) return LineLook::Plain;
    const bool framed = mill ? (variant == 4 || variant == 5 || variant == 6 || variant == 8)
                             : (variant == 4 || variant == 6 || variant == 7 || variant == 8);
    return framed ? LineLook::Framed : LineLook::Dark;
}

}  // namespace

CFanuc0iLineInputCtrl::CFanuc0iLineInputCtrl(QWidget* parent) : CColorStaticST(parent) {
    // Mouse events pass through to the widget beneath, so the line never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CFanuc0iLineInputCtrl::AppendChar(char c) {
    const bool taken = m_buffer.AppendChar(c);
    update();
    return taken;
}

void CFanuc0iLineInputCtrl::Backspace() {
    m_buffer.Backspace();
    update();
}

void CFanuc0iLineInputCtrl::Clear() {
    m_buffer.Clear();
    update();
}

void CFanuc0iLineInputCtrl::SetWindowPos(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    m_width = width;
    m_height = height;
}

void CFanuc0iLineInputCtrl::SetVariantSource(bool mill, std::function<int()> source) {
    (mill ? MillSource() : LatheSource()) = std::move(source);
}

int CFanuc0iLineInputCtrl::CurrentVariant(bool* millUnit) {
    // The mill's answer wins when it is 0 or more. With the mill at -1 and the lathe at 6, the
    // result is 6 and millUnit is false, which LookOf turns into the framed look.
    const int mill = MillSource() ? MillSource()() : -1;
    if (millUnit) *millUnit = mill >= 0;
    if (mill >= 0) return mill;
    return LatheSource() ? LatheSource()() : -1;
}

void CFanuc0iLineInputCtrl::paintEvent(QPaintEvent*) {
    bool mill = false;
    const LineLook look = LookOf(CurrentVariant(&mill), mill);
    if (look == LineLook::None) return;
    QPainter p(this);
    // The OEM fixed font of the console.
    const QFont font = kt::MappedFont("Terminal", 12);
    p.setFont(font);
    const QFontMetrics metrics(font);
    m_lineHeight = metrics.height() + metrics.leading();
    m_charWidth = metrics.averageCharWidth();
    const QColor text = look == LineLook::Dark ? Qt::white : Qt::black;
    if (look == LineLook::Dark) p.fillRect(QRect(0, 0, m_width, m_height), QColor(64, 64, 64));
    else if (m_width > 6)
        p.fillRect(QRect(0, 0, m_width - 6, 16), look == LineLook::Plain ? QColor(192, 195, 203) : QColor(81, 180, 201));
    if (look == LineLook::Framed) {
        // The sunken frame of a modal dialog's edge.
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(Qt::white);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    // The extra character is the ">" prompt: with 3 characters typed and a width of 8 the cursor
    // starts at x 32. This relies on the font being fixed-pitch.
    const int left = m_charWidth * int(m_buffer.Text().size() + 1);
    // Both corner points are inclusive, giving an underline two pixels high. The rectangle is set
    // only while painting, so CursorRect reports the last painted position.
    m_cursor = QRect(QPoint(left, m_lineHeight - 2), QPoint(left + m_charWidth - 1, m_lineHeight - 1));
    p.setPen(text);
    p.drawText(QRect(0, 0, width(), m_lineHeight), Qt::AlignLeft | Qt::AlignTop, kt::FromCp936(">" + m_buffer.Text()));
    p.fillRect(m_cursor, text);
}
