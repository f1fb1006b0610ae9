#pragma once
// The up-down arrows beside an edit box (its buddy): each step moves the whole number in the edit
// by one within the range. What is typed into the edit is not limited; the dialog checks it.
#include "sharedlib/core/LumoExport.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

class LUMO_API CSpinButton : public QWidget {
public:
    explicit CSpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange(int low, int high);
    int Low() const { return m_low; }
    int High() const { return m_high; }
    // One step up (+1) or down (-1); a text that is not a number starts from the range's end.
    void Step(int delta);

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_low = 0;
    int m_high = 100;
};
