#pragma once
// The server's dialogs lay themselves out in their own font with the common helper, under the
// name they know it by.
#include "ui/DlgFontChanger.h"

using CDialogFontHelper = CDlgFontChanger;
