#pragma once
// A picture control that leaves one colour of its picture transparent.
#include "platform/gui/Colors.h"

#include <QLabel>

class CTransparentImage : public QLabel {
    Q_OBJECT
public:
    static constexpr kt::COLORREF kDefaultTransparent = kt::RGB(64, 64, 64);

    explicit CTransparentImage(QWidget* parent = nullptr);
    // 0 means the default RGB(64, 64, 64).
    void SetTransparentColor(kt::COLORREF colour) { m_transparent = colour; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_transparent = 0;
};
