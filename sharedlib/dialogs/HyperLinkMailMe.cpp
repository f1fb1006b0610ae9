/*
 * A label whose colour follows two flags, hover and visited, and whose click opens an address. The
 * mouse handlers and SetVisited change a flag and call ApplyLook, which puts the colour and the
 * underline into the widget. Follow ties the click together: OpenAddress gives a result code, and
 * that code decides between the visited colour and a message with the text of ErrorReason.
 */
#include "sharedlib/dialogs/HyperLinkMailMe.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

CHyperLinkMailMe::CHyperLinkMailMe(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    ApplyLook();
}

void CHyperLinkMailMe::Attach() {
    // The address must be filled from the text before the text is filled from the address; if both
    // are empty, both stay so.
    if (m_strURL.empty()) m_strURL = kt::ToCp936(text());
    if (text().isEmpty()) setText(kt::FromCp936(m_strURL));
    // The font has to be set before PositionWindow, which measures the text with it.
    ApplyLook();
    PositionWindow();
    setToolTip(kt::FromCp936(m_strURL));
}

void CHyperLinkMailMe::SetURL(const std::string& address) {
    m_strURL = address;
    PositionWindow();
    setToolTip(kt::FromCp936(m_strURL));
}

void CHyperLinkMailMe::SetUnderline(bool underline) {
    m_bUnderline = underline;
    ApplyLook();
    PositionWindow();
}

void CHyperLinkMailMe::SetVisited(bool visited) {
    m_bVisited = visited;
    ApplyLook();
}

kt::COLORREF CHyperLinkMailMe::TextColor() const {
    // Hover wins over visited, so a visited link shows its own colour again only once the mouse
    // has left.
    if (m_bOverControl) return kt::SystemColor(QPalette::Highlight);
    return m_bVisited ? kVisitedColor : kLinkColor;
}

void CHyperLinkMailMe::ApplyLook() {
    QFont underlined = font();
    underlined.setUnderline(m_bUnderline);
    setFont(underlined);
    QPalette look = palette();
    look.setColor(QPalette::WindowText, kt::ToQColor(TextColor()));
    setPalette(look);
    setAutoFillBackground(false);
    update();
}

// Shrinks the control around its text and keeps the alignment. With x 10 to 109 and a text 60
// wide, right alignment gives left = 109 - 60 + 1 = 50 and so keeps the right edge; centring gives
// 59 - 30 = 29.
void CHyperLinkMailMe::PositionWindow() {
    if (!m_bAdjustToFit) return;
    const QFontMetrics metrics(font());
    const QSize textSize = metrics.size(Qt::TextSingleLine, text());
    QRect rect = geometry();
    const Qt::Alignment align = alignment();
    // Vertically: centred on the text when the label centres, else the text's height from the top.
    if (align & Qt::AlignVCenter) rect.setTop(rect.center().y() - textSize.height() / 2);
    rect.setHeight(textSize.height());
    // A control that already has a width is never made wider than that; one without a width takes
    // the text's.
    const int width = std::min(textSize.width(), rect.width() > 0 ? rect.width() : textSize.width());
    if (align & Qt::AlignHCenter) rect.setLeft(rect.center().x() - width / 2);
    else if (align & Qt::AlignRight) rect.setLeft(rect.right() - width + 1);
    rect.setWidth(width);
    setGeometry(rect);
}

// The codes follow the Windows ShellExecute convention, where values above 32 mean success. Only
// 2, 31 and 33 come from here, although ErrorReason knows more.
int CHyperLinkMailMe::OpenAddress(const std::string& address) {
    if (address.empty()) return 2;  // nothing names what to open
    return lumo::ShellOpen(kt::Cp936ToUtf8(address)) ? 33 : 31;
}

std::string CHyperLinkMailMe::ErrorReason(int code) {
    switch (code) {
        case 0: return "The operating system is out\nof memory or resources.";
        case 2: return "The specified file was not found.";
        case 3: return "The specified path was not found.";
        case 5: return "The operating system denied\naccess to the specified file.";
        case 8: return "There was not enough memory to complete the operation.";
        case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
        case 26: return "A sharing violation occurred. ";
        case 27: return "The filename association is\nincomplete or invalid.";
        case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
        case 29: return "The DDE transaction failed.";
        case 30: return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
        case 31: return "There is no application associated\nwith the given filename extension.";
        case 32: return "The specified dynamic-link library was not found.";
        default: return kt::FormatText("Unknown Error (%d) occurred.", {code});
    }
}

// The link turns visited only when the open succeeded; a failure leaves the flag as it was.
int CHyperLinkMailMe::Follow() {
    const int result = OpenAddress(m_strURL);
    if (result > 32) {
        SetVisited(true);
        return result;
    }
    QApplication::beep();
    kt::MessageBox("Unable to open hyperlink:\n\n" + ErrorReason(result), {}, kt::MB_OK | kt::MB_ICONWARNING);
    return result;
}

void CHyperLinkMailMe::mouseMoveEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    // Font and palette are set again only when the mouse crosses the edge.
    if (inside != m_bOverControl) {
        m_bOverControl = inside;
        ApplyLook();
    }
    QLabel::mouseMoveEvent(event);
}

void CHyperLinkMailMe::leaveEvent(QEvent* event) {
    if (m_bOverControl) {
        m_bOverControl = false;
        ApplyLook();
    }
    QLabel::leaveEvent(event);
}

void CHyperLinkMailMe::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label does nothing, so a click can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Follow();
    QLabel::mouseReleaseEvent(event);
}
