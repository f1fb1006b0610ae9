/*
 * Puts the boot monitor on a screen page: soft keys, page keys and timer ticks go into the
 * SysMonitorMenu object, and the page repaints after them. The monitor answers through the
 * ISysMonitorHost methods, which set the title and captions, run the restart callbacks and start
 * or stop timers. Painting reads the lists and message lines from the monitor afresh, so the page
 * keeps just the captions and the highlighted key itself. StartMonitor has to run at power-on to
 * load the menus for the current look.
 */
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"

#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "platform/gui/Colors.h"

#include <QPainter>
#include <QTimer>

namespace {

constexpr int kRowHeight = 15;
constexpr int kLineHeight = 12;

struct Look {
    QColor text, background, cursorText, cursorBar;
};

// In both looks the cursor row swaps the text and background colours.
Look LookOf(bool dStyle) {
    if (dStyle) return {QColor(240, 240, 240), Qt::black, Qt::black, QColor(240, 240, 240)};
    return {Qt::black, QColor(192, 195, 203), QColor(192, 195, 203), Qt::black};
}

QFont MonitorFont() {
    QFont font("Courier New");
    // Where Courier New is not installed, the hint steers font matching towards a typewriter face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    return font;
}

}  // namespace

CFanuc0iPageSysMonitorMenu::CFanuc0iPageSysMonitorMenu(IFanuc0iScreen& screen, QWidget* parent, bool lathe)
    : CFanuc0iScreenPage(screen, kTemplateId, parent) {
    // The host interface is a private base, so the conversion has to happen here; inside
    // make_unique it would not be accessible.
    fanuc0i::ISysMonitorHost& host = *this;
    m_monitor = std::make_unique<fanuc0i::SysMonitorMenu>(host, lathe);
    // The monitor types nothing.
    if (KeyInLine()) KeyInLine()->hide();
}

CFanuc0iPageSysMonitorMenu::~CFanuc0iPageSysMonitorMenu() {
    // The monitor stops its timers as it goes; they must still be there.
    m_monitor.reset();
}

void CFanuc0iPageSysMonitorMenu::SetRestart(std::function<void()> powerOff, std::function<void()> powerOn) {
    m_powerOff = std::move(powerOff);
    m_powerOn = std::move(powerOn);
}

void CFanuc0iPageSysMonitorMenu::StartMonitor() {
    // Without a D style source the C look is loaded.
    m_monitor->LoadMenu(m_dStyle && m_dStyle());
    m_monitor->ResetMenu(false);
    m_monitor->Refresh();
    if (KeyInLine()) KeyInLine()->hide();
    update();
}

// A stopped timer stays in the map, so the active check is needed as well as the lookup; an
// unknown id also gives 0.
int CFanuc0iPageSysMonitorMenu::TimerPeriod(int id) const {
    const auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive() ? it->second->interval() : 0;
}

void CFanuc0iPageSysMonitorMenu::Refresh() {
    m_monitor->Refresh();
    update();
}

int CFanuc0iPageSysMonitorMenu::UpdateSoftKeys() {
    // Keys 1 to 5 show entries 0 to 4; the last two of the seven captions are not shown here.
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, m_captions[size_t(n - 1)]);
    return m_highlighted;
}

void CFanuc0iPageSysMonitorMenu::SoftKey(int n) {
    m_monitor->OnSoftKey(n);
    update();
}

void CFanuc0iPageSysMonitorMenu::ReturnKey() {
    m_monitor->OnSoftKeyReturn();
    update();
}

void CFanuc0iPageSysMonitorMenu::NextMenuKey() {
    m_monitor->OnSoftKeyNext();
    update();
}

void CFanuc0iPageSysMonitorMenu::PageUp() {
    m_monitor->OnPageUp();
    update();
}

void CFanuc0iPageSysMonitorMenu::PageDown() {
    m_monitor->OnPageDown();
    update();
}

void CFanuc0iPageSysMonitorMenu::CursorLeft() { PageUp(); }

void CFanuc0iPageSysMonitorMenu::SetTitleFields(const std::string& first, const std::string& second, const std::string& third) {
    // The three texts are joined without separators, so any spacing must already be in them.
    Screen().SetTitleText(first + second + third);
}

void CFanuc0iPageSysMonitorMenu::SetCaptions(const std::array<std::string, 7>& captions, int highlighted) {
    // Stored first, because UpdateSoftKeys reads both members.
    m_captions = captions;
    m_highlighted = highlighted;
    UpdateSoftKeys();
    Screen().HighlightSoftKey(highlighted);
}

void CFanuc0iPageSysMonitorMenu::PowerOffForRestart() {
    if (m_powerOff) m_powerOff();
    // Paints at once instead of waiting for the event loop, so the change shows even if the caller
    // carries on working.
    repaint();
}

void CFanuc0iPageSysMonitorMenu::FinishRestart() {
    if (m_powerOn) m_powerOn();
}

void CFanuc0iPageSysMonitorMenu::StartTimer(int id, int milliseconds) {
    // A new id creates a null slot. The QTimer is made and connected once per id and then reused;
    // connecting again would deliver each tick twice. It repeats until KillTimer.
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { OnMonitorTimer(id); });
    }
    timer->start(milliseconds);  // a running timer starts its period again
}

void CFanuc0iPageSysMonitorMenu::KillTimer(int id) {
    if (auto it = m_timers.find(id); it != m_timers.end()) it->second->stop();
}

void CFanuc0iPageSysMonitorMenu::OnMonitorTimer(int id) {
    m_monitor->OnTimer(id);
    update();
}

void CFanuc0iPageSysMonitorMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool d = m_monitor->DStyle();
    const Look look = LookOf(d);
    painter.fillRect(rect(), look.background);
    painter.setFont(MonitorFont());
    const int w = width(), h = height();
    for (const fanuc0i::MonitorList& list : m_monitor->VisibleLists(w, h)) {
        // Whole rows only: a height of 40 shows 40 / 15 = 2 rows, and a negative height shows
        // none.
        const int rows = std::min(int(list.rows.size()), std::max(0, list.height / kRowHeight));
        for (int r = 0; r < rows; ++r) {
            const QRect row(list.x, list.y + r * kRowHeight, list.width, kRowHeight);
            // A cursor outside the rows shown leaves no bar.
            const bool cursor = r == list.cursor;
            if (cursor) painter.fillRect(row, look.cursorBar);
            painter.setPen(cursor ? look.cursorText : look.text);
            int x = list.x + 2;
            const auto& cells = list.rows[size_t(r)];
            // With x 0, width 200, widths 50, 60, 70 and three cells, the cells start at 2, 52 and
            // 112, and the last gets 200 - 112 = 88.
            for (size_t c = 0; c < cells.size(); ++c) {
                // The last column takes the rest of the row.
                const int cw = c + 1 < list.widths.size() && c + 1 < cells.size() ? list.widths[c] : list.x + list.width - x;
                painter.drawText(QRect(x, row.y(), std::max(cw, 0), kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromLatin1(cells[c].c_str()));
                x += c < list.widths.size() ? list.widths[c] : cw;
            }
        }
    }
    painter.setPen(look.text);
    const auto& lines = m_monitor->Lines();
    if (d) painter.drawText(QRect(0, 0, w, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(lines[0].c_str()));
    for (int i = 1; i <= 3; ++i)
        painter.drawText(QRect(0, h - 36 + (i - 1) * kLineHeight, w, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(lines[size_t(i)].c_str()));
}
