#pragma once
// The small borderless panels the lab opens for a device: the whole face is one picture (the
// skin), the window's outline is the skin without the pixels of a key colour, the panel is
// dragged by any free point of its face and is always shown at the skin's size.
#include "platform/gui/MessageWindow.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <string>

class CEDevicePopUpDlg : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    CEDevicePopUpDlg(int templateId, QWidget* parent);
    ~CEDevicePopUpDlg() override;

    int TemplateId() const { return m_templateId; }
    // Loads the skin when the file exists; otherwise nothing changes.
    void LoadBitmapFile(const std::string& path);
    // The window's outline: the skin without its pixels of exactly the key colour (0xRRGGBB).
    void ApplySkin(QRgb key);
    // Top-left corner at the screen point, raised and shown; sized to the skin when one is loaded.
    void MoveTo(int x, int y);
    QRect GetSkinRect() const { return QRect(0, 0, m_skin.width(), m_skin.height()); }
    const QImage& Skin() const { return m_skin; }
    const QRegion& Outline() const { return m_outline; }

    // The skin's pixels not of the key colour.
    static QRegion SkinRegion(const QImage& skin, QRgb key);

protected:
    // Paints the face: the skin at the origin.
    virtual void DrawPanel(QPainter& p);
    void paintEvent(QPaintEvent* event) override;
    // A press that no panel control takes drags the panel.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool IsDragging() const { return m_dragging; }

private:
    int m_templateId;
    QImage m_skin;
    QRegion m_outline;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
