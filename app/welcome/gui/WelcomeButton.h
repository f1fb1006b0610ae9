#pragma once
// A button of the welcome page: a picture whose pure green (0, 255, 0) is transparent, so the
// page's gradient shows around it, and its "_d" twin for the pressed look. The page shows the
// chosen item pressed until another one is chosen.
#include <QAbstractButton>
#include <QPixmap>

class CWelcomeButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CWelcomeButton(int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // Loads "<file>" and "<file without extension>_d<extension>"; a missing pressed picture
    // shows the normal one. False when the normal picture cannot be read (the button then shows
    // its text).
    bool LoadPictures(const std::string& file);
    bool HasPicture() const { return !m_normal.isNull(); }
    void SetPressedLook(bool pressed);
    bool PressedLook() const { return m_pressedLook; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_id;
    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_lighter;
    bool m_pressedLook = false;
    bool m_hover = false;
};
