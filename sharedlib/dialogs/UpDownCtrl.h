#pragma once
// A pair of arrow buttons that steps a value (the up-down control of the set-up dialogs). With a
// buddy edit it writes the whole-number position into the edit, starting from the number the edit
// holds and stopping at the range's ends. Without a buddy the owner decides what a click does.
#include "sharedlib/core/LumoExport.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

class LUMO_API CUpDownCtrl : public QWidget {
public:
    explicit CUpDownCtrl(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    void SetRange(int lower, int upper);
    void SetBuddy(QLineEdit* edit);
    int GetPos() const { return m_pos; }
    void SetPos(int pos);

    // Called before the position moves, with the delta as the system's up-down controls report it
    // with their default (reversed) range: -1 for the up or right arrow, +1 for the down or left.
    std::function<void(int delta)> onDeltaPos;

    // The up (right) and the down (left) arrow pressed.
    void ClickUp();
    void ClickDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int direction);

    Qt::Orientation m_orientation;
    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    int m_lower = 0, m_upper = 100;
    int m_pos = 0;
};
