#pragma once
// A decorative band along one edge of a dialog: it makes the dialog larger by its own thickness,
// keeps the dialog's controls beside it and paints a solid or gradient background, the line on
// the side facing the dialog, an optional icon, a bold title and a smaller caption.
#include "platform/gui/Colors.h"

#include <QFont>
#include <QIcon>
#include <QWidget>

#include <string>

// What the banner's window class stands for here: one name shared by every banner.
class CWndUtil {
public:
    virtual ~CWndUtil() = default;
    virtual bool RegisterWndClass(const char* name);
    const std::string& WndClassName() const { return m_sClassName; }

private:
    std::string m_sClassName;
};

class CKCSideBannerWnd : public QWidget, public CWndUtil {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    enum IconFlags { IconStart = 1, IconEnd = 2, IconCentre = 4, IconNear = 8, IconFar = 16 };

    CKCSideBannerWnd();

    // Grows the dialog by the band's thickness, moves its controls right (left band) or down (top
    // band) and makes the band a visible child there; false, and nothing made, without a dialog.
    bool Attach(QWidget* dialog, int edge, int id);
    bool SetIcon(const QIcon& icon, int flags, int extent = 32);
    void SetTitle(const QString& title);
    void SetCaption(const QString& caption);
    void SetColBkg(kt::COLORREF colour) { m_colour1 = colour; update(); }
    void SetColBkg2(kt::COLORREF colour) { m_colour2 = colour; update(); }
    void SetColEdge(kt::COLORREF colour) { m_lineColour = colour; update(); }
    void SetSize(int size) { m_nSize = size; }
    void SetStyle(int style) { m_nStyle = style; update(); }

    QString Title() const { return m_sTitle; }
    QString Caption() const { return m_sCaption; }
    int EdgeFlag() const { return m_nEdge; }
    int Id() const { return m_nId; }
    QWidget* ParentDialog() const { return m_pParentDialog; }

protected:
    virtual void CreateBanner(const QRect& rect, QWidget* parent, int id);
    virtual void DrawBackground(QPainter& painter, const QRect& r);
    virtual void DrawTextAndIcon(QPainter& painter, const QRect& r);
    virtual void DrawLine(QPainter& painter, const QRect& r);
    virtual void DrawIcon(QPainter& painter, const QRect& r);

    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect BandRect() const;

    QWidget* m_pParentDialog = nullptr;
    int m_nSize = 50;
    int m_nEdge = 0;
    int m_nStyle = 2;
    int m_nIconFlags = 2;
    int m_nId = 0;
    QString m_sTitle = "This is the sample title";
    QString m_sCaption = "This is the sample caption...";
    QIcon m_icon;
    int m_nIconExtent = 0;
    int m_nGapX = 3, m_nGapY = 3;
    int m_nCaptionIndent = 4, m_nCaptionGap = 10;
    QFont m_titleFont, m_captionFont;
    kt::COLORREF m_colour1 = kt::RGB(255, 255, 255), m_colour2 = kt::RGB(128, 128, 192), m_lineColour = kt::RGB(0, 0, 0);
};
