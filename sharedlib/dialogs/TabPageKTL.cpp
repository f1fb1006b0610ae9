#include "sharedlib/dialogs/TabPageKTL.h"

CTabPageKTL::CTabPageKTL(std::string section, int templateId, QWidget* parent)
    : CLumoDialog(std::move(section), templateId, parent) {
    // A child widget, not a window of its own.
    setWindowFlags(Qt::Widget);
}
