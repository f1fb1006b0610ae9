#pragma once
// The 802D hand-wheel selection under the position display: the axes X, Y, Z against the wheel
// numbers 1, 2, 3 with a marker on the axis the hand wheel moves, and a header naming its
// coordinate system.
#include <QFont>
#include <QWidget>

#include <map>
#include <string>

class CColorStaticST;
class QLabel;

class C802DWheelSelDlg : public QWidget {
public:
    static constexpr int kWidth = 152, kHeight = 124;
    static constexpr int kTitle = 17839, kHeader = 17840, kAxisLabel = 17841, kNumberLabel = 17842;
    static constexpr int kFirstWheel = 17843, kFirstAxis = 17846, kMarkerFrame = 17849, kFirstBox = 17850;

    explicit C802DWheelSelDlg(QWidget* parent = nullptr);

    // Nothing for the axis already selected; otherwise the marker moves to the X row (0), the Y
    // row (1) or, for any other value, the Z row, and the axis is the hand wheel's.
    void SelectAxis(int axis);
    void ToggleCoordinates();
    void LoadTexts();
    void LayoutControls();

    int SelectedAxis() const { return m_axis; }
    int CoordinateFlag() const { return m_coordinates; }
    QLabel* Marker() const { return m_marker; }
    std::string FieldText(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorStaticST* Make(int id, const char* text, bool grey);
    void Place(int id, int x, int y, int w, int h);
    void SetHeader();

    QFont m_font;
    std::map<int, CColorStaticST*> m_fields;
    QLabel* m_marker = nullptr;
    int m_axis = 0;
    int m_coordinates = 0;
};
