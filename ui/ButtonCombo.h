#pragma once
// A push button with a drop-down arrow that shows the current choice (a colour or a picture)
// and opens its grid. A chosen cell is shown on the button and sent as message 1045
// (WM_USER + 21) with the control id in WPARAM and the value in LPARAM: to the notify window,
// else to the parent when that is a dialog, else to every window of the button's top-level window.
// A click on the face repeats the last choice.
#include "platform/gui/MessageWindow.h"
#include "ui/WndCombo.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class CButtonCombo : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr unsigned kChoiceMessage = kt::WM_USER + 21;
    static constexpr int kArrowWidth = 15;

    explicit CButtonCombo(QWidget* parent = nullptr);
    ~CButtonCombo() override;

    // texts: item texts separated by ";" (empty: no text line). Each returns 1 on success.
    int CreateColorPicker(const QRect& rect, QWidget* owner, int id, int columns, int rows, int cellWidth,
                          int cellHeight, const std::string& texts);
    int CreatePicturePicker(const QRect& rect, QWidget* owner, int id, int columns, int rows, int bitmapId,
                            int itemCount, int cellWidth, const std::string& texts);
    int Create(const QRect& rect, QWidget* owner, int id, int columns, int rows, int bitmapId, int itemCount,
               int cellWidth, const std::string& texts, QObject* notify);
    void SetLeftOutItems(const std::vector<int>& items) { m_grid.SetLeftOutItems(items); }

    // The grid reports a chosen cell.
    void TakeChoice(int value, int item);
    // The grid closed without a choice.
    void CloseDropDown();

    CWndCombo& Grid() { return m_grid; }
    int Value() const { return m_value; }
    int Item() const { return m_item; }
    bool IsDropped() const { return m_dropped; }
    bool IsPressed() const { return m_pressed; }
    QRect FaceRect() const;
    QRect ArrowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool CreateButton(const QRect& rect, QWidget* owner, int id);
    void Notify();
    void DrawContent(QPainter& p, const QRect& face);
    void DrawArrow(QPainter& p, const QRect& part);

    QPointer<QWidget> m_owner;
    QPointer<QObject> m_notify;
    CWndCombo m_grid;
    bool m_pressed = false;
    bool m_dropped = false;
    bool m_outside = false;
    int m_value = -1;
    int m_item = -1;
};
