#pragma once
// A page of a dialog: a child dialog built from its template that lives inside its owner's
// window. Enter and Escape never end a page (they reach the owner); the owner decides when values
// are read.
#include "sharedlib/dialogs/LumoDialog.h"

class LUMO_API CTabPageKTL : public CLumoDialog {
public:
    CTabPageKTL(std::string section, int templateId, QWidget* parent = nullptr);

    // Moves the values into the controls (false) or the controls into the values (true); false
    // when a control holds something that cannot be taken (a message has been shown).
    virtual bool UpdateData(bool saveAndValidate) = 0;

    void accept() override {}
    void reject() override {}
};
