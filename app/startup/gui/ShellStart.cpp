/*
 * Fixes the number format and the message numbers before building the globals the caller owns.
 */
#include "app/startup/gui/ShellStart.h"

#include "app/startup/gui/RegisteredMessages.h"

#include <clocale>

std::unique_ptr<CShellGlobals> StartShell() {
    std::setlocale(LC_NUMERIC, "C");
    RegisterShellMessages();
    return std::make_unique<CShellGlobals>();
}
