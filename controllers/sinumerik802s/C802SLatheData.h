#pragma once
// The machine-data store of the SINUMERIK panel and its list window (the machine-data screen of
// the diagnosis area), a hidden screen window of the panel until that screen is built.
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"

class C802SLatheData : public CSinumerikScreenDialog, public CSinumerikMachineDataFile {
public:
    static constexpr int kTemplateId = 6113;

    explicit C802SLatheData(QWidget* parent) : CSinumerikScreenDialog(kTemplateId, parent) {}
};
