#pragma once
// What the program does right after its QApplication exists, before anything else: numbers in
// the "C" form again (Qt took the locale from the environment), the registered messages, then
// the global objects in their order. The returned object owns the globals; destroying it after
// the event loop destroys them in reverse order.
#include "app/startup/ShellGlobals.h"

#include <memory>

std::unique_ptr<CShellGlobals> StartShell();
