#pragma once
// The vice schematic of the clamp dialog: the vice and the workpiece from the front (left) and
// from above (right), with two dimension marks: how far the workpiece stands out of the jaws and
// how far it lies from the vice's edge. The two offsets move the workpiece up in the jaws and
// sideways; they are kept in the display unit and limited so that the workpiece stays held.
#include "sharedlib/core/LumoExport.h"

#include <QWidget>

#include <string>

class QPainter;

class LUMO_API CPincersClampPic : public QWidget {
public:
    static constexpr const char* kSection = "CPINCERSCLAMPPIC";

    explicit CPincersClampPic(QWidget* parent = nullptr);

    void SetWorkpieceSize(double length, double width, double height);
    void SetViceSize(double length, double width, double height, double bedHeight);
    // In millimetres; kept in the display unit.
    void SetClampOffsets(double vertical, double horizontal);
    // A step in the display unit: 1 when applied; 0 with the language text of the refusal.
    int MoveClampOffsetV(double step, std::string& message);
    int MoveClampOffsetH(double step, std::string& message);

    // Offsets in the display unit.
    double OffsetV() const { return m_dOffsetV; }
    double OffsetH() const { return m_dOffsetH; }

    // Draws the schematic into a w x h area.
    void Draw(QPainter& painter, int w, int h) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_dWpLength = 100, m_dWpWidth = 100, m_dWpHeight = 50;
    double m_dViceLength = 150, m_dViceWidth = 120, m_dViceHeight = 70, m_dBedHeight = 20;
    double m_dOffsetV, m_dOffsetH;
};
