#pragma once
// Quick positioning: the user picks, on a picture of the workpiece, the point the tool is brought
// to. The milling dialog offers five points on a block's top face (or the one point of a round
// workpiece), the turning dialog two points on a bar's end face.
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/LumoDialog.h"

#include <QPixmap>
#include <QPointF>

class QLabel;
class QRadioButton;

namespace lumo {
// The pictures of the two dialogs (bitmaps 247, 250, 252 and 253), 231 x 208 pixels.
LUMO_API QPixmap PositionToolPicture(int bitmap);
// Where the pictures put things, in their pixels: the five milling targets (by position code),
// the block's top face (front left, front right, back right, back left), and the bar's end face
// with the two turning targets (centre, rim).
struct PositionToolGeometry {
    QPointF millingTargets[5];
    QPointF topFace[4];
    QPointF endFaceCentre;
    double endFaceRx = 0, endFaceRy = 0;
    QPointF turningTargets[2];
};
LUMO_API PositionToolGeometry GetPositionToolGeometry();
}  // namespace lumo

class LUMO_API CMillingPositionTool : public CLumoDialog {
public:
    enum { IDD = 1661 };
    CMillingPositionTool();
    int m_nPosition = 0;
    int m_nMode = 0;
    QRadioButton* Button(int code) const { return code >= 0 && code < 5 ? m_buttons[code] : nullptr; }
    QLabel* Picture() const { return m_picture; }

protected:
    bool OnInitDialog() override;
    void accept() override;

private:
    QRadioButton* m_buttons[5];
    QLabel* m_picture;
};

class LUMO_API CTurningPositionTool : public CLumoDialog {
public:
    enum { IDD = 138 };
    CTurningPositionTool();
    int m_nPosition = -1;
    QRadioButton* Button(int code) const { return code >= 0 && code < 2 ? m_buttons[code] : nullptr; }

protected:
    bool OnInitDialog() override;
    void accept() override;

private:
    QRadioButton* m_buttons[2];
};

// The chosen point through the pointer (the preset is always the front edge, 1); 1 after OK,
// -1 otherwise.
LUMO_EXPORT int PositionToolForMilling(int mode, int* position);
LUMO_EXPORT int PositionTool(int* position);
