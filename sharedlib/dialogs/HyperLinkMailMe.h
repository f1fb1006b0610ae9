#pragma once
// A label that opens an address (a web page, or "mailto:" and a mail address) with the desktop's
// handler when clicked: link colour, visited colour after a successful open, the hover colour
// under the mouse, a hand cursor and the address as its tool tip. What cannot be opened is
// reported in a message box with the reason.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

#include <QLabel>

#include <string>

class LUMO_API CHyperLinkMailMe : public QLabel {
public:
    explicit CHyperLinkMailMe(QWidget* parent = nullptr);

    // Takes over the control as the dialog placed it: an empty address becomes the text and an
    // empty text shows the address; the font gets the underline switch; with adjust-to-fit the
    // control shrinks to its text.
    void Attach();
    // CP936 address; with adjustToFit the control is fitted again. The tool tip follows.
    void SetURL(const std::string& address);
    const std::string& GetURL() const { return m_strURL; }
    void SetUnderline(bool underline);
    bool GetUnderline() const { return m_bUnderline; }
    void SetVisited(bool visited);
    bool GetVisited() const { return m_bVisited; }
    void SetAutoSize(bool adjustToFit) { m_bAdjustToFit = adjustToFit; }
    bool Hovering() const { return m_bOverControl; }
    kt::COLORREF TextColor() const;

    // The click: opens the address; on failure beeps and shows the reason. Returns the result
    // code (above 32: opened).
    int Follow();

    // Result codes of opening an address and the reason shown for each failing one.
    static int OpenAddress(const std::string& address);
    static std::string ErrorReason(int code);

    static constexpr kt::COLORREF kLinkColor = kt::RGB(0, 0, 238);
    static constexpr kt::COLORREF kVisitedColor = kt::RGB(85, 26, 139);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyLook();
    void PositionWindow();

    std::string m_strURL;
    bool m_bOverControl = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bAdjustToFit = true;
};
