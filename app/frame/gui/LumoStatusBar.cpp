/*
 * Draws the coloured message in a stretching pane of its own and keeps fixed-width labels for the
 * other panes. Controls can be laid over a pane; they are not part of the bar's layout, so
 * PlaceHosted copies the pane's rectangle to them whenever the bar or a watched pane moves,
 * resizes or is shown. Index 0 is the message pane throughout and has no entry in m_panes, which
 * is why the label methods start at index 1.
 */
#include "app/frame/gui/LumoStatusBar.h"

#include "platform/Codepage.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Pane 0: the message, drawn at (left + 2, top) in the colour of its mode.
class MessagePaneWidget : public QWidget {
public:
    // Keeps the bar rather than a copy of the message, so each repaint reads the current text and
    // colour from it.
    explicit MessagePaneWidget(CLumoStatusBar* bar) : QWidget(bar), m_bar(bar) {
        setMinimumHeight(fontMetrics().height() + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(m_bar->MessageColor());
        const QString text = kt::FromCp936(m_bar->Message());
        p.drawText(QRect(2, 0, width() - 2, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

private:
    CLumoStatusBar* m_bar;
};

}  // namespace

CLumoStatusBar::CLumoStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    m_messagePane = new MessagePaneWidget(this);
    addWidget(m_messagePane, 1);
    // The panes show the frame's pane strings, which start empty (a built-in English text would
    // stand in a Chinese screen until the first position arrives).
    for (int i = 1; i < kPanes; ++i) {
        auto* label = new QLabel(this);
        label->setFixedWidth(kWidths[size_t(i)]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panes[size_t(i)] = label;
        addPermanentWidget(label);
    }
}

void CLumoStatusBar::SetPaneWidth(int index, int width) {
    if (index <= 0 || index >= kPanes) return;
    m_panes[size_t(index)]->setFixedWidth(width);
    // The layout may move the panes later; their move and resize events then place the controls
    // again.
    PlaceHosted();
}

void CLumoStatusBar::HostControl(QWidget* control, int index) {
    // GetItemRect gives coordinates of the bar, so the control has to be a child of the bar to
    // land on its pane.
    m_hosted.emplace_back(control, index);
    if (index > 0 && index < kPanes) m_panes[size_t(index)]->installEventFilter(this);
    PlaceHosted();
}

bool CLumoStatusBar::eventFilter(QObject* watched, QEvent* event) {
    // The control follows its pane wherever the bar's layout moves it.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) PlaceHosted();
    return QStatusBar::eventFilter(watched, event);
}

void CLumoStatusBar::PlaceHosted() {
    for (auto& [control, index] : m_hosted) {
        const QRect r = GetItemRect(index);
        // A hidden pane, or one of a bar not yet shown, has an empty rectangle: the control keeps
        // its old place until a later call. Raising keeps the label from covering it.
        if (control && !r.isEmpty()) {
            control->setGeometry(r);
            control->raise();
        }
    }
}

void CLumoStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    PlaceHosted();
}

void CLumoStatusBar::showEvent(QShowEvent* event) {
    QStatusBar::showEvent(event);
    // Panes count as visible from here on, so a control hosted before the bar was shown gets its
    // place now.
    PlaceHosted();
}

void CLumoStatusBar::SetMessage(const std::string& text, int mode) {
    m_mode = mode;
    m_message = text;
    m_messagePane->update();
    update();
}

QColor CLumoStatusBar::MessageColor() const {
    switch (m_mode) {
    case 1: return kt::ToQColor(kt::RGB(0, 0, 255));
    case 2: return kt::ToQColor(kt::RGB(255, 0, 0));
    default: return palette().color(QPalette::WindowText);
    }
}

QString CLumoStatusBar::PaneText(int index) const {
    if (index <= 0 || index >= kPanes) return {};
    return m_panes[size_t(index)]->text();
}

// Turns an indicator id into its pane index, for example 30222 into 3; an unknown id gives -1, for
// which GetItemRect returns an empty rectangle.
int CLumoStatusBar::CommandToIndex(int paneId) const {
    for (int i = 0; i < kPanes; ++i)
        if (kIndicators[size_t(i)] == paneId) return i;
    return -1;
}

QRect CLumoStatusBar::GetItemRect(int index) const {
    if (index == 0) return m_messagePane->geometry();
    if (index < 0 || index >= kPanes || !m_panes[size_t(index)]->isVisible()) return {};
    return m_panes[size_t(index)]->geometry();
}

void CLumoStatusBar::SetPaneText(int index, const QString& text) {
    if (index > 0 && index < kPanes) m_panes[size_t(index)]->setText(text);
}
