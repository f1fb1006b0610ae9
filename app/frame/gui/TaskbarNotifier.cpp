#include "app/frame/gui/TaskbarNotifier.h"

#include "platform/Codepage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 300;
constexpr int kFrameMs = 10;
}  // namespace

CTaskbarNotifier::CTaskbarNotifier(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_label);
    setStyleSheet("CTaskbarNotifier { background: #FFFFE1; border: 1px solid #7A7A7A; }");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    setPalette(pal);
    connect(&m_timer, &QTimer::timeout, this, &CTaskbarNotifier::Step);
}

QString CTaskbarNotifier::Text() const { return m_label->text(); }

void CTaskbarNotifier::Show(const std::string& text, int appearMs, int stayMs, int disappearMs, int step) {
    m_label->setText(kt::FromCp936(text).trimmed());
    m_appearMs = appearMs;
    m_stayMs = stayMs;
    m_disappearMs = disappearMs;
    m_step = std::max(1, step);
    setFixedWidth(kWidth);
    adjustSize();
    m_shown = 0;
    m_phase = Phase::Appearing;
    m_timer.start(kFrameMs);
    Step();
    show();
}

void CTaskbarNotifier::Step() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int h = height();
    // Pixels per frame, so that the slide takes about the given time.
    const int slideMs = m_phase == Phase::Disappearing ? m_disappearMs : m_appearMs;
    const int perFrame = std::max(m_step, h * kFrameMs / std::max(1, slideMs));
    switch (m_phase) {
    case Phase::Appearing:
        m_shown = std::min(h, m_shown + perFrame);
        if (m_shown == h) {
            m_phase = Phase::Staying;
            m_timer.start(std::max(1, m_stayMs));
        }
        break;
    case Phase::Staying:
        m_phase = Phase::Disappearing;
        m_timer.start(kFrameMs);
        break;
    case Phase::Disappearing:
        m_shown = std::max(0, m_shown - perFrame);
        if (m_shown == 0) {
            m_phase = Phase::Hidden;
            m_timer.stop();
            hide();
            return;
        }
        break;
    case Phase::Hidden: m_timer.stop(); return;
    }
    move(area.right() - width() - 4, area.bottom() - m_shown);
}
