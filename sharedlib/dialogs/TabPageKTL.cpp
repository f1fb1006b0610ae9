#include "sharedlib/dialogs/TabPageKTL.h"

CTabPageKTL::CTabPageKTL(std::string section, int templateId, QWidget* parent)
    : CLumoDialog(std::move(section), templateId, parent) {
    // A child of its owner, not a window of its own; Enter and Escape go to the owner.
    CreatePage(parent);
}
