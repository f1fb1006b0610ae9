#pragma once
// A key of the SINUMERIK panel: a released and a pressed picture by number. When a picture is
// missing the key draws itself as a plain grey key with its caption, so the panel is usable
// whatever the installation holds.
#include <QAbstractButton>
#include <QPixmap>

#include <string>

class CSinumerikPanelKey : public QAbstractButton {
    Q_OBJECT
public:
    CSinumerikPanelKey(int id, const std::string& caption, QWidget* parent);

    int Id() const { return m_id; }
    // Loads both pictures; false (and a log line) when one is missing.
    bool SetBitmaps(int released, int pressed);
    int ReleasedBitmap() const { return m_releasedId; }
    int PressedBitmap() const { return m_pressedId; }
    // Whether the released picture was found (else the plain key is drawn).
    bool HasPicture() const { return !m_released.isNull(); }
    // Sizes the key to its released picture (kept when there is none).
    void SizeToContent();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id;
    QString m_caption;
    int m_releasedId = 0;
    int m_pressedId = 0;
    QPixmap m_released;
    QPixmap m_pressed;
};
