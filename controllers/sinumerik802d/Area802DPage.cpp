/*
 * Makes an area's page through the installed factory, or a plain base page when no factory is set
 * or it returns null.
 */
#include "controllers/sinumerik802d/Area802DPage.h"

namespace {
C802DAreaPage::Factory& PageFactory() {
    // Built on first use, so SetFactory works even during another source file's static
    // initialisation.
    static C802DAreaPage::Factory factory;
    return factory;
}
}  // namespace

void C802DAreaPage::SetFactory(Factory factory) { PageFactory() = std::move(factory); }

std::unique_ptr<C802DAreaPage> C802DAreaPage::Make(int area, CSIEMENS802DCRTDlg& screen) {
    if (PageFactory())
        if (std::unique_ptr<C802DAreaPage> page = PageFactory()(area, screen)) return page;
    return std::make_unique<C802DAreaPage>();
}
