#pragma once
// Graphic symbols of fluid power components after ISO 1219-1 (pneumatic: open triangles,
// hydraulic: filled), and the set-ups of the machine tests, drawn into a rectangle.
#include <QPainter>
#include <QRectF>

namespace symbols {

void ServiceUnit(QPainter& p, const QRectF& r);
void SingleActingCylinder(QPainter& p, const QRectF& r);
void DoubleActingCylinder(QPainter& p, const QRectF& r, bool hydraulic);
void Valve32(QPainter& p, const QRectF& r);
void Valve52(QPainter& p, const QRectF& r);
void FlowControl(QPainter& p, const QRectF& r);
void QuickExhaust(QPainter& p, const QRectF& r);
void ShuttleValve(QPainter& p, const QRectF& r);
void TwoPressureValve(QPainter& p, const QRectF& r);
void Silencer(QPainter& p, const QRectF& r);

void GearPump(QPainter& p, const QRectF& r);
void ReliefValve(QPainter& p, const QRectF& r);
void ReducingValve(QPainter& p, const QRectF& r);
void Valve43(QPainter& p, const QRectF& r);
void CheckValve(QPainter& p, const QRectF& r);
void ThrottleValve(QPainter& p, const QRectF& r);
void HydraulicMotor(QPainter& p, const QRectF& r);
void Accumulator(QPainter& p, const QRectF& r);
void Filter(QPainter& p, const QRectF& r);

// Test set-ups seen from the front: spindle runout, table flatness, squareness, positioning with
// a laser interferometer, backlash; a standard's picture is a machine with its axes.
void SpindleRunout(QPainter& p, const QRectF& r);
void TableFlatness(QPainter& p, const QRectF& r);
void Squareness(QPainter& p, const QRectF& r);
void LaserPositioning(QPainter& p, const QRectF& r);
void Backlash(QPainter& p, const QRectF& r);
void MachineAxes(QPainter& p, const QRectF& r, bool lathe);

}  // namespace symbols
