#pragma once
// Small pieces the parameter pages share: a slider with its range, radio groups read as the index
// of the checked button.
#include <QButtonGroup>
#include <QSlider>

#include <initializer_list>

class CLumoDialog;
class QRadioButton;

namespace lumo {

// A horizontal slider of the range, positioned at the value (clamped by the slider).
void SetSliderRange(QSlider* slider, int low, int high, int value);
// A group of radio buttons whose value is the index of the checked button, -1 for none.
QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QRadioButton*> buttons);
void SetRadioIndex(QButtonGroup* group, int index);
int RadioIndex(const QButtonGroup* group);

}  // namespace lumo
