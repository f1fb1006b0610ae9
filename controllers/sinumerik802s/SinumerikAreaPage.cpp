/*
 * Keeps one factory for the area pages: SetFactory stores it, and Create asks it for a page,
 * returning null while none is set.
 */
#include "controllers/sinumerik802s/SinumerikAreaPage.h"

namespace {
// Built on first use, so registering during static initialisation works.
CSinumerikAreaPage::Factory& PageFactory() {
    static CSinumerikAreaPage::Factory factory;
    return factory;
}
}  // namespace

void CSinumerikAreaPage::SetFactory(Factory factory) { PageFactory() = std::move(factory); }

std::unique_ptr<CSinumerikAreaPage> CSinumerikAreaPage::Create(int area, CSIEMENS802SCRTDlg& window) {
    std::unique_ptr<CSinumerikAreaPage> page;
    if (PageFactory()) page = PageFactory()(area, window);
    return page;
}
