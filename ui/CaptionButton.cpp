#include "ui/CaptionButton.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

struct Shared {
    QPointer<QWidget> target;
    CCaptionButton::Style style;
    CCaptionButton::Metrics metrics;
    CCaptionButton::PreviousProc previous;
    std::map<unsigned, CCaptionButton*> buttons;
    int captionActive = -1;
    QImage surface;
};
Shared& State() {
    static Shared shared;
    return shared;
}

kt::LRESULT CallPrevious(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    return State().previous ? State().previous(message, wParam, lParam) : 0;
}

QPoint Unpack(kt::LPARAM lParam) { return QPoint(std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF)); }

QImage& Surface() {
    Shared& s = State();
    const QSize size = s.target ? s.target->frameGeometry().size() : QSize();
    if (s.surface.size() != size) {
        s.surface = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        s.surface.fill(kt::ToQColor(kt::ButtonFaceColor()));
    }
    return s.surface;
}

// Halftone dimming with brightness and contrast as the colour adjustment gives them.
QImage Dimmed(const QImage& picture, int brightness, int contrast) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            QColor c = out.pixelColor(x, y);
            // Brightness moves a channel towards black (or white) in proportion to what it has, by
            // at most half of it: the dark inactive look keeps the buttons' letters apart from
            // their face, where a shift by a share of the whole range made both black.
            auto adjust = [&](int v) {
                v = std::clamp((v - 128) * (100 + contrast) / 100 + 128, 0, 255);
                return brightness < 0 ? v * (200 + brightness) / 200 : v + (255 - v) * brightness / 200;
            };
            out.setPixelColor(x, y, QColor(adjust(c.red()), adjust(c.green()), adjust(c.blue()), c.alpha()));
        }
    return out;
}

}  // namespace

CCaptionButton::~CCaptionButton() {
    auto& buttons = State().buttons;
    for (auto it = buttons.begin(); it != buttons.end();)
        it = it->second == this ? buttons.erase(it) : std::next(it);
}

bool CCaptionButton::InstallCaptionButtons(QWidget* target) { return InstallCaptionButtons(target, Style(), {}); }

bool CCaptionButton::InstallCaptionButtons(QWidget* target, Style style, PreviousProc previous) {
    if (!target) return false;
    Shared& s = State();
    s.target = target;
    s.style = style;
    s.previous = std::move(previous);
    s.captionActive = -1;
    return true;
}

void CCaptionButton::Uninstall() {
    Shared& s = State();
    s.target = nullptr;
    s.previous = {};
    s.captionActive = -1;
    s.surface = QImage();
}

unsigned CCaptionButton::HitMessage() {
    return kt::RegisterWindowMessage("WMU_HITCAPBUTTON--{46CB2AA1-EB38-48ab-A4EC-D7C1D5D15648}");
}

const QImage& CCaptionButton::FrameSurface() { return Surface(); }
int CCaptionButton::CaptionActive() { return State().captionActive; }

kt::LPARAM CCaptionButton::PackPoint(QPoint screen) {
    return kt::LPARAM(std::uint16_t(screen.x()) | std::uint32_t(std::uint16_t(screen.y())) << 16);
}

void CCaptionButton::Register(unsigned number, int normalBitmap, int checkedBitmap, bool flat) {
    m_number = number;
    m_normalBitmap = normalBitmap;
    m_checkedBitmap = checkedBitmap ? checkedBitmap : normalBitmap;
    m_flat = flat;
    State().buttons[number] = this;
}

bool CCaptionButton::SetEnabled(bool enabled) {
    const bool previous = m_enabled;
    if (enabled != m_enabled) {
        m_enabled = enabled;
        Paint();
    }
    return previous;
}

void CCaptionButton::SetChecked(bool checked) {
    m_checked = checked;
    Paint();
}

QRect CCaptionButton::Layout() const {
    const Shared& s = State();
    const Metrics& m = s.metrics;
    const bool tool = s.style.toolWindow;
    const int b = tool ? m.smallButtonWidth : m.buttonWidth, h = tool ? m.smallButtonHeight : m.buttonHeight;
    const int F = m.frame, C = tool ? m.smallCaption : m.caption;
    const int W = s.target ? s.target->frameGeometry().width() : 0;
    const int n = int(m_number);
    const int top = F + C - h, bottom = top + h - F;
    int R;
    if (s.style.thickFrame || s.style.minMaxBox)
        R = W - (n + 1) * b - 3;
    else if (s.style.sysMenu)
        R = W - n * b - 2;
    else
        R = W - (n - 1) * b - 2;
    const int right = R - b, left = right - b + 2;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void CCaptionButton::Paint() {
    Shared& s = State();
    if (!s.target) return;
    m_rect = Layout();
    QImage& surface = Surface();
    QPainter p(&surface);
    QImage picture = kt::LoadBitmapImage(m_checked ? m_checkedBitmap : m_normalBitmap);
    if (picture.isNull()) {
        picture = QImage(m_rect.size(), QImage::Format_ARGB32);
        picture.fill(kt::ToQColor(kt::ButtonFaceColor()));
    }
    const bool active = s.captionActive == 1;
    if (!active) picture = Dimmed(picture, -80, 15);
    if (!m_enabled) picture = Dimmed(picture, -80, -25);
    p.drawImage(m_rect, picture);
    kt::COLORREF topLeft, bottomRight;
    if (m_hot && !m_checked && !m_flat)
        topLeft = 0xFFFFFF, bottomRight = 0x969B9B;
    else if (m_flat)
        topLeft = active ? 0 : 0xE6E6E6, bottomRight = active ? 0 : 0xE9E9E9;
    else if (!active)
        topLeft = 0xE6E6E6, bottomRight = 0xE9E9E9;
    else if (m_checked)
        topLeft = 0, bottomRight = 0xFFFFFF;
    else
        topLeft = 0xEBEBEB, bottomRight = 0;
    const QRect r = m_rect;
    p.setPen(kt::ToQColor(topLeft));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(kt::ToQColor(bottomRight));
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    s.target->update();
}

void CCaptionButton::PaintAll() {
    for (auto& [number, button] : State().buttons) button->Paint();
}

bool CCaptionButton::InsideOrLeave(QPoint screen, bool& inside) {
    Shared& s = State();
    inside = false;
    if (s.captionActive != 1 || !m_enabled || !s.target) return false;
    m_rect = Layout();
    inside = m_rect.contains(screen - s.target->frameGeometry().topLeft());
    if (!inside && m_hot) {
        m_hot = false;
        Paint();
    }
    return true;
}

bool CCaptionButton::HoverTest(QPoint screen) {
    bool inside;
    if (!InsideOrLeave(screen, inside) || !inside || m_hot) return false;
    m_hot = true;
    Paint();
    return true;
}

bool CCaptionButton::ClickTest(QPoint screen) {
    bool inside;
    if (!InsideOrLeave(screen, inside) || !inside) return false;
    m_hot = false;
    m_checked = !m_checked;
    Paint();
    kt::SendMessage(State().target, HitMessage(), m_number, m_checked ? 1 : 0);
    return true;
}

kt::LRESULT CCaptionButton::CaptionWindowProc(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    Shared& s = State();
    switch (message) {
    case WM_SETTEXT: {
        const QString* text = reinterpret_cast<const QString*>(lParam);
        if (s.target && text && *text != s.target->windowTitle()) {
            s.target->setWindowTitle(*text);
            PaintAll();
        }
        return 0;
    }
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_NCMBUTTONDBLCLK:
        return 0;
    case WM_NCPAINT:
        CallPrevious(message, wParam, lParam);
        PaintAll();
        return 0;
    case WM_NCACTIVATE: {
        int active = wParam ? 1 : 0;
        if (s.target && s.target->isActiveWindow()) active = 1;
        if (s.target && !s.target->isEnabled()) active = 0;
        if (active == s.captionActive) return 1;
        s.captionActive = active;
        const kt::LRESULT result = CallPrevious(message, kt::WPARAM(active), lParam);
        PaintAll();
        return result;
    }
    case WM_NCMOUSEMOVE: {
        const QPoint at = Unpack(lParam);
        bool taken = false;
        for (auto& [number, button] : s.buttons)
            if (!taken && button->HoverTest(at)) taken = true;
        if (taken) return 0;
        break;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        const QPoint at = Unpack(lParam);
        for (auto& [number, button] : s.buttons)
            if (button->ClickTest(at)) return 0;
        break;
    }
    default:
        break;
    }
    return CallPrevious(message, wParam, lParam);
}
