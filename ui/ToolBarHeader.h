#pragma once
// The 20-pixel title bar of the side pane: its title in bold, a pin icon at the right, a hand
// cursor and a tool tip of its title. Clicks count only in its top 22 pixels.
#include <QIcon>
#include <QPushButton>

class CToolBarHeader : public QPushButton {
    Q_OBJECT
public:
    explicit CToolBarHeader(QWidget* parent = nullptr);

    void SetIconFiles(const QString& pinnedFile, const QString& unpinnedFile);
    void SetPinned(bool pinned);
    void SetCursorId(int resourceId);
    bool IsHovering() const { return m_hovering; }
    const QIcon& CurrentIcon() const { return m_icon; }

signals:
    // Every mouse move over the header, in screen coordinates.
    void MouseMoved(QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovering = false;
    QIcon m_icon;
    QString m_pinnedFile;
    QString m_unpinnedFile;
};
