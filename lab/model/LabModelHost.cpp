/*
 * Gives models without a host of their own one shared instance, built on first use.
 */
#include "lab/model/LabModelHost.h"

#include "platform/MessageBox.h"

int CLabModelHost::ShowMessage(const std::string& text, const std::string& caption, unsigned type) {
    return kt::MessageBox(text, caption, type);
}

CLabModelHost& CLabModelHost::Default() {
    static CLabModelHost host;
    return host;
}
