#pragma once
// Where the three machine axes stand between their travel limits: one slider per axis with
// markers at the negative limit, the zero point and the positive limit. Modeless; the lab view
// makes it once and moves the sliders as the axes move.
#include <QDialog>

#include <array>

class QLabel;
class QSlider;

class CTravelDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 30058;
    static constexpr int kSliderWidth = 300;

    explicit CTravelDlg(QWidget* parent = nullptr);
    // The lab view's window (made on the first call with the lab's limits, owned by the view),
    // shown and raised.
    static CTravelDlg* OpenForLab(QWidget* view);

    // Ranges (minimum x, y, z, maximum x, y, z) and markers (negative x, y, z, positive x, y, z);
    // before the window is first shown.
    void SetLimits(const double range[6], const double markers[6]);
    // Each slider to the truncated position.
    void SetPositions(double x, double y, double z);
    // The lab's window, once made, follows the machine position the lab hands the panels.
    static void FollowAxes(double x, double y, double z);
    // The x of a marker for value v on a slider `width` pixels wide spanning m .. M.
    static int MarkerX(int width, double v, double m, double M);

    QSlider* Slider(int axis) const { return m_sliders[size_t(axis)]; }
    QLabel* Marker(int axis, int which) const { return m_markers[size_t(axis * 3 + which)]; }
    QLabel* LimitRow(int axis) const { return m_rows[size_t(axis)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Layout();

    std::array<QSlider*, 3> m_sliders{};
    std::array<QLabel*, 9> m_markers{};
    std::array<QLabel*, 3> m_labels{}, m_rows{};
    std::array<double, 3> m_min{}, m_max{}, m_negative{}, m_positive{};
    bool m_laidOut = false;
};
