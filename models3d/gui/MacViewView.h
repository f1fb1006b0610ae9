#pragma once
// The one view of the model-view document: the document's scene in a view of its own on the
// document's viewer. The mouse turns, pans and zooms (the tool of the operation tool bar starts
// with each left press; Ctrl + left always zooms, the middle button rotates, Ctrl + middle pans),
// the wheel zooms about the pointer, hovering a part shows its tip. Commands switch projections,
// fit, save the picture, change the background and remove the part under the pointer.
//
// The handlers take client coordinates in pixels and the flags of COccViewHost; they are the
// view's logic and can be called on a hidden view (operations that need the view's window wait
// for it and change nothing until then).
#include "models3d/gui/OccViewHost.h"

#include <QCursor>
#include <QPoint>
#include <QRect>

#include <Standard_Handle.hxx>

class CCmdUI;
class CMacViewDoc;
class CToolTip2;

class CMacViewView : public COccViewHost {
    Q_OBJECT
public:
    enum ViewAction : int { ActionNone = 0, ActionZoom = 1, ActionZoomBox = 2, ActionPan = 3, ActionPlace = 4, ActionRotate = 5 };
    enum Command : int {
        ID_FIT_ALL = 661,
        ID_ZOOM_WINDOW = 662,
        ID_ZOOM_DYNAMIC = 663,
        ID_PAN = 664,
        ID_PLACE = 665,
        ID_VIEW_XPOS = 666,
        ID_VIEW_YPOS = 667,
        ID_VIEW_XNEG = 668,
        ID_VIEW_YNEG = 669,
        ID_VIEW_ZNEG = 670,
        ID_ROTATE = 671,
        ID_RESET = 672,
        ID_FAST_ON = 673,
        ID_FAST_OFF = 674,
        ID_VIEW_AXO = 675,
        ID_VIEW_ZPOS = 676,
        ID_DUMP_VIEW = 683,
        ID_BACKGROUND_COLOR = 695,
        ID_TOOL_ZOOM_BOX = 4221,
        ID_TOOL_ZOOM = 4222,
        ID_TOOL_PAN = 4223,
        ID_TOOL_ROTATE = 4224,
        ID_TOOL_FIT_ALL = 4225,
        ID_DISASSEMBLE_PICKED = 30173,
    };
    static constexpr int kRotateCursor = 172;
    static constexpr int kPanCursor = 174;
    static constexpr int kZoomCursor = 176;
    explicit CMacViewView(CMacViewDoc* document, QWidget* parent = nullptr);
    ~CMacViewView() override;

    CMacViewDoc* GetDocument() const { return m_document; }

    // True when the id is one of the view's. The update handler answers false for others.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& ui);
    // Fit all (margin 0.01, no depth fit), then the depth fit.
    void FitAllView();
    void RedrawView();

    // Overridable steps of the mouse handling.
    virtual void OnDragHook(int x, int y, int state) {}
    virtual void SelectAt(int x, int y);
    virtual void HoverAt(int x, int y);
    virtual void ShiftHoverAt(int x, int y);
    virtual void OnShiftDragHook(int x, int y, int state) {}
    virtual void ShiftSelectAt(int x, int y);
    virtual void OnPopupHook(int x, int y) {}
    // The zoom rectangle between the press point and the last point: erased, then drawn again
    // in the style when draw is set (0 solid black, 1 dotted black, 2 dashed red, 3 dashed black).
    virtual void DrawRubberBand(int draw, int style);

    // The handlers (public: the view's logic).
    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonUp(unsigned flags, QPoint point) override;
    void OnMButtonDown(unsigned flags, QPoint point) override;
    void OnMButtonUp(unsigned flags, QPoint point) override;
    void OnRButtonDown(unsigned flags, QPoint point) override;
    void OnRButtonUp(unsigned flags, QPoint point) override;
    void OnMouseMove(unsigned flags, QPoint point) override;
    void OnMouseWheel(unsigned flags, int delta, QPoint screen) override;
    void OnViewSize(int cx, int cy) override;

    void OnDumpView();
    void OnBackgroundColor();
    void OnDisassemblePicked();

    // State, for the frame and the tests.
    ViewAction ToolMode() const { return m_toolMode; }
    ViewAction CurrentAction() const { return m_currentAction; }
    int FastMode() const { return m_fastMode; }
    // Whether the fast drawing of a rotation is on now.
    bool FastDrawing() const { return m_fastDrawing; }
    bool HasBackgroundLayer() const { return m_backgroundMade; }
    CToolTip2& ToolTip() const { return *m_toolTip; }
    // The rectangle of the zoom band while it is drawn (empty when none).
    QRect RubberBandRect() const { return m_bandDrawn ? m_bandRect : QRect(); }
    // The output format of pictures whose file name ends in none of the known extensions:
    // 0 BMP, 2 GIF.
    int DumpFormat() const { return m_dumpFormat; }

protected:
    void leaveEvent(QEvent* event) override;

private:
    void SetTool(ViewAction action);
    void ToggleAction(ViewAction action);
    void StartRotation(int x, int y);
    void RestoreFastMode();
    void ShowActionCursor(ViewAction action);
    static void IncompatibleMode();

    CMacViewDoc* m_document;  // not owned
    CToolTip2* m_toolTip;     // a child of the view
    QCursor m_rotateCursor, m_zoomCursor, m_panCursor, m_crossCursor;
    ViewAction m_toolMode = ActionNone;
    ViewAction m_currentAction = ActionNone;
    QPoint m_press{0, 0};
    QPoint m_last{0, 0};
    double m_savedScale = 0.0;
    int m_fastMode = 1;
    bool m_fastDrawing = false;
    bool m_backgroundMade = false;
    int m_dumpFormat = 0;
    int m_viewId = 0;
    // The zoom band: its rectangle and whether it is drawn.
    QRect m_bandRect;
    bool m_bandDrawn = false;
};
