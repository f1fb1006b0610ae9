#pragma once
// A modeless window shaped by a region resource ("RGN": a 32-byte header with the rectangle count,
// then 16 bytes per rectangle), moved by dragging anywhere on it; while dragging, an outline of
// its shape follows the pointer.
#include <QDialog>
#include <QRegion>

#include <cstdint>
#include <string>
#include <vector>

class CRGNDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_PICTURE = 1112;

    CRGNDlg(int templateId, QWidget* parent, std::string regionName);
    ~CRGNDlg() override;

    // Makes the window (without parent) and shapes it.
    bool Create();
    bool OnInitDialog();

    // Region resources by name; also read from "<program folder>/res/<name>.rgn".
    static void RegisterRegionResource(const std::string& name, std::vector<std::uint8_t> data);
    // The region in the data, or false when the data is damaged.
    static bool ParseRegionData(const std::vector<std::uint8_t>& data, QRegion& region);

    const QRegion& Region() const { return m_region; }
    bool IsDragging() const { return m_dragging; }
    // The outline's window while dragging (null otherwise).
    QWidget* Outline() const { return m_outline; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override {}

private:
    void DrawOutline(QPoint screenPoint);

    int m_templateId;
    std::string m_regionName;
    bool m_dragging = false;
    QPoint m_grab;
    QPoint m_lastPoint;
    QRegion m_region;
    QWidget* m_outline = nullptr;
};
