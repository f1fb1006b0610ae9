#pragma once
// A small tool window that shows one line of text above a rectangle (below it near the top of
// the screen), in its owner's font.
#include <QWidget>

class CPopupTipWnd : public QWidget {
    Q_OBJECT
public:
    CPopupTipWnd();

    bool Create(QWidget* owner);
    // The point is not used; an empty text hides the tip. rect in screen coordinates.
    void ShowTip(const QString& text, QPoint point, const QRect& rect);
    void HideTip() { hide(); }
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_owner = nullptr;
    QString m_text;
};
