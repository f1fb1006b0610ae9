// The program's GUI tests play whole programs through the machining view: they run unpaced, frame
// after frame, as the headless runs do (a paced run of a demonstration takes its minutes). A test
// that watches the pace turns it on for its view.
#include "app/documents/gui/LumoMillingView.h"

namespace {

const bool g_unpaced = [] {
    CLumoMillingView::SetRunsPacedByDefault(false);
    return true;
}();

}  // namespace
