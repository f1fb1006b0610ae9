#include "sharedlib/dialogs/ParamPageHelpers.h"

#include <QRadioButton>

namespace lumo {

void SetSliderRange(QSlider* slider, int low, int high, int value) {
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(low, high);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setValue(value);
}

QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton* button : buttons) group->addButton(button, id++);
    return group;
}

void SetRadioIndex(QButtonGroup* group, int index) {
    // An exclusive group never lets the last checked button go; opening with none checked needs
    // the exclusion lifted for a moment.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

int RadioIndex(const QButtonGroup* group) { return group->checkedId(); }

}  // namespace lumo
