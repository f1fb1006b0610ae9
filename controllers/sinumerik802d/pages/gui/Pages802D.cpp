/*
 * Registers a factory that maps an area number to a newly made page, which the caller owns through
 * the unique_ptr.
 */
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"

#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParam.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManager.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"

void Install802DPages() {
    C802DAreaPage::SetFactory([](int area, CSIEMENS802DCRTDlg& screen) -> std::unique_ptr<C802DAreaPage> {
        if (area == C802DAreaPage::kPosition) return std::make_unique<C802DMPostion>(screen);
        if (area == C802DAreaPage::kProgramManager) return std::make_unique<C802DPrgManager>(screen);
        if (area == C802DAreaPage::kOffsetParam) return std::make_unique<C802DOffsetParam>(screen);
        if (area == C802DAreaPage::kProgram) return std::make_unique<C802DProgram>(screen);
        // An area without a page class here yields null, so whoever asks for a page has to allow
        // for that.
        return nullptr;
    });
}
