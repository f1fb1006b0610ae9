#pragma once
// The logo button at the right end of the frame's top tool bar: it keeps itself there (every
// 100 ms), shows its prompt in the status bar and as tool tip, and tells the main window of a
// click with the registered message "OnLogoClick".
#include "platform/gui/MessageWindow.h"

#include <QPixmap>
#include <QPushButton>

#include <string>

class CLogo : public kt::MessageWindow<QPushButton> {
    Q_OBJECT
public:
    static constexpr int IDC_LOGO = 30183;
    static constexpr int kPositionTimer = 1;
    static constexpr unsigned WM_SETMESSAGESTRING = 0x362;
    static constexpr unsigned WM_POPMESSAGESTRING = 0x375;
    static constexpr int AFX_IDS_IDLEMESSAGE = 0xE001;

    explicit CLogo(QWidget* parent = nullptr);

    // Released and pressed pictures.
    void SetPictures(const QPixmap& released, const QPixmap& pressed);
    // "status text\ntool tip", or one text for both (CP936).
    void SetPrompt(std::string prompt);
    std::string StatusText() const;
    std::string ToolTipText() const;

    virtual void UpdatePosition();
    virtual QWidget* GetDockBar() const;
    static unsigned LogoClickMessage();

protected:
    void OnTimer(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_released;
    QPixmap m_pressed;
    std::string m_prompt;
};
