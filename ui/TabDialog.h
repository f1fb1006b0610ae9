#pragma once
// A borderless tool window docked at one edge of the screen, with a tab (icon, caption, close box)
// on the side facing the screen's interior. Retracted, the window shrinks to the strip of its tab
// along the edge (a window manager pulls a window lying mostly off the screen back into view, over
// what lies under it), so only the tab stays on screen; with
// auto-hide a 500 ms poll slides it out while the pointer is over it and back when the pointer
// leaves. Dragging the tab moves it along the edges or to another edge. Enter and Escape never
// close it.
#include "platform/gui/MessageWindow.h"
#include "ui/Polygon.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QRegion>

class CTabDialog : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    enum Edge { EDGE_LEFT = 1, EDGE_RIGHT = 16, EDGE_TOP = 256, EDGE_BOTTOM = 4096 };
    static constexpr int kPollTimer = 1;
    static constexpr int kPollMs = 500;
    // How often the window goes back to its place when moved elsewhere, for each place it takes.
    static constexpr int kPutBacks = 3;

    explicit CTabDialog(QWidget* parent = nullptr);

    // Reads the size the owner gave the window, docks it and applies the shape; done on the
    // first show.
    bool OnInitDialog();
    void MeasureTab();
    void RenderCaption();
    void BuildShape();
    void Retract();
    void Extend();
    void SetAutoHide(bool on);
    void SetTopMost(bool on);
    // Moves the window with the pointer (screen coordinates) along the edges.
    void DragTo(QPoint pointer);

    void SetEdge(int edge) { m_edge = edge; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    void SetCloseBoxShown(bool shown) { m_closeShown = shown; }
    void SetMeasureTab(bool on) { m_measureTab = on; }

    int Edge() const { return m_edge; }
    bool IsRetracted() const { return m_retracted; }
    bool IsDragging() const { return m_dragging; }
    int TabLength() const { return m_tabLength; }
    int TabThickness() const { return m_tabThickness; }
    QPoint Position() const { return m_position; }
    // Where the window's origin lies in the extended window's coordinates (the outline, the tab,
    // the close box): the tab strip's corner while retracted, else (0, 0).
    QPoint LayoutOffset() const { return m_layoutOffset; }
    QRect CloseBox() const { return m_closeBox; }
    QRect CaptionRect() const { return m_captionRect; }
    QPoint CaptionPlace() const { return m_captionPlace; }
    const CPolygon& Outline() const { return m_outline; }
    const QRegion& HitRegion() const { return m_hitRegion; }
    const QImage& CaptionImage() const { return m_captionImage; }
    // The caption as the tab shows it (elided to the caption rectangle).
    QString ShownCaption() const;

    void OnTimer(int id) override;
    // Screen size used for docking (the primary screen unless set).
    static void SetScreenSizeForTesting(QSize size);
    static QSize ScreenSize();

public slots:
    void accept() override {}
    void reject() override {}

protected:
    // Where the pointer is, in screen coordinates.
    virtual QPoint CursorPos() const;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ShiftChildren(QPoint shift);
    // The window's size extended, with its tab.
    QSize ExtendedSize() const;
    // The strip along the docked edge that holds the tab, in the extended window's coordinates.
    QRect TabStrip() const;
    // Puts the window at `origin` (of the extended layout) showing `part` of it.
    void PlaceLayout(QPoint origin, const QRect& part);
    // Gives the window the geometry and keeps it as the place it belongs at.
    void PlaceAt(const QRect& geometry);
    void SetGeometryQuietly(const QRect& geometry);
    bool SideEdge() const { return m_edge == EDGE_LEFT || m_edge == EDGE_RIGHT; }

    CPolygon m_outline;
    QRegion m_hitRegion;
    int m_width = 0, m_height = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_retracted = false;
    QPoint m_childShift;
    QPoint m_childBase;
    QPoint m_layoutOffset;
    QRect m_placed;
    bool m_placing = false;
    int m_putBacks = 0;
    QPoint m_tabAnchor;
    QPoint m_captionPlace;
    QRect m_captionRect;
    QRect m_closeBox;
    int m_bevel = 2;
    QImage m_captionImage;
    int m_edge = EDGE_RIGHT;
    QPoint m_position;
    int m_tabThickness = 20;
    int m_tabLength = 50;
    QIcon m_icon;
    bool m_measureTab = true;
    QString m_caption;
    bool m_closeShown = true;
    bool m_topMost = true;
    bool m_autoHide = true;
    bool m_initialised = false;
};
