#pragma once
// Message boxes of the code under test answer OK at once and are not kept.
#include "platform/MessageBox.h"

class QuietMessageBoxSink : public kt::MessageBoxSink {
public:
    int Show(const kt::MessageBoxRequest&) override { return kt::IDOK; }
};
