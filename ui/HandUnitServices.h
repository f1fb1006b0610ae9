#pragma once
// What the hand-unit panel uses of its neighbours: the machining view (its hand-wheel control,
// its cursor, the place of its frame window) and the panel-bitmap library (the panel's pictures).
// The defaults work without either: the least hand wheel, no cursor, no frame, and pictures
// drawn here.
#include "ui/HandWheelControl.h"

#include <QCursor>
#include <QPixmap>
#include <QRect>

#include <array>
#include <optional>

struct HandUnitBitmaps {
    QPixmap wheel;
    std::array<QPixmap, 5> axis;  // none, X, Y, Z, fourth axis
    std::array<QPixmap, 3> step;  // 0.001, 0.01, 0.1
    QPixmap body;
};

class HandUnitServices {
public:
    virtual ~HandUnitServices() = default;

    // The hand-wheel control (dialog item 1262), owned by the parent.
    virtual CHandWheelControl* CreateHandWheel(QWidget* parent);
    // The machining view's own cursor, when it holds one.
    virtual std::optional<QCursor> ViewCursor() const { return std::nullopt; }
    // The machining view's frame window on the screen, when the view exists.
    virtual std::optional<QRect> ViewFrameRect() const { return std::nullopt; }
    // The panel-bitmap library's pictures; false when it has none.
    virtual bool GetHandUnitBitmaps(HandUnitBitmaps& out);

    // Our own pictures, sized for the panel's layout.
    static HandUnitBitmaps DrawnBitmaps();
};

// The services in use; the defaults until a program sets its own (null restores them).
HandUnitServices& GetHandUnitServices();
void SetHandUnitServices(HandUnitServices* services);
