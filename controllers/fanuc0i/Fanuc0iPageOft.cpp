/*
 * Joins the soft-key menu to the four sub-pages. Keys reach the menu object, which answers by
 * calling back into the Offset, Work, Setting and Shift methods here. These fetch the key-in text
 * where it is needed and hand it to the sub-page. Which sub-page is visible follows from the
 * menu's state and is put into effect by Refresh, so a change in the menu shows after the next
 * Refresh.
 */
#include "controllers/fanuc0i/Fanuc0iPageOft.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iOffsetPage.h"
#include "controllers/fanuc0i/Fanuc0iSettingPage.h"
#include "controllers/fanuc0i/Fanuc0iWPShiftPage.h"
#include "controllers/fanuc0i/Fanuc0iWorkCoordPage.h"
#include "machining/document/MachiningDocument.h"

namespace {

constexpr kt::COLORREF kPageColour = kt::RGB(192, 195, 203);
// Number of the alarm posted when the settings sub-page reports alarm100.
constexpr int kAlarmParameterWrite = 100;

}  // namespace

// The menu gets the page as its callback target while the sub-page pointers are still unset, since
// m_menu is declared before them. Callbacks that reach a sub-page may come only after
// construction.
CFanuc0iPageOft::CFanuc0iPageOft(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_menu(*this, [](const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPageOft", key); }),
      m_offsetPage(new CFanuc0iOffsetPage(this)),
      m_workPage(new CFanuc0iWorkCoordPage(this)),
      m_settingPage(new CFanuc0iSettingPage(this)),
      m_shiftPage(new CFanuc0iWPShiftPage(this)) {
    // The order must match CFanuc0iOftMenu::Window, because ShownWindow uses the menu's value as
    // the index.
    m_windows = {m_offsetPage, m_workPage, m_settingPage, m_shiftPage};
    for (QWidget* w : m_windows) w->hide();
    // The key-in line stays in front of the sub-pages, which reach down to it.
    KeyInLine()->raise();
}

void CFanuc0iPageOft::LayoutPage(int x, int y, int width, int height) {
    CFanuc0iScreenPage::LayoutPage(x, y, width, height);
    // The sub-pages keep a fixed 300 by 180 whatever size the page is given.
    for (QWidget* w : m_windows) w->setGeometry(0, 0, 300, 180);
}

void CFanuc0iPageOft::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    // The framed looks, variants 5 to 8, give the line a blue background; the others give it the
    // page colour.
    KeyInLine()->SetColors(v >= 5 && v <= 8 ? kt::RGB(81, 180, 201) : kPageColour, 0);
    const QFont& font = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    m_offsetPage->ApplyLayout(font, v);
    m_workPage->ApplyLayout(font, v);
    m_settingPage->ApplyLayout(font, v);
    m_shiftPage->ApplyLayout(font);
}

// Touches just the windows whose visibility differs from what the menu asks for, then lets the
// menu refresh the contents of the one shown.
void CFanuc0iPageOft::Refresh() {
    QWidget* shown = ShownWindow();
    for (QWidget* w : m_windows)
        if (w->isVisible() != (w == shown)) w->setVisible(w == shown);
    m_menu.RefreshShown();
}

void CFanuc0iPageOft::UpdateTitle() { Screen().SetTitleText(m_menu.Title()); }

int CFanuc0iPageOft::UpdateSoftKeys() {
    const auto labels = m_menu.Labels();
    // The keys count from 1 and the labels from 0.
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, labels[size_t(n - 1)]);
    return m_menu.Highlight();
}

// The character goes into the line before the menu hears of it, so a KeyInInteger call from the
// menu already sees it. The soft keys are redrawn afterwards because typing can change what the
// menu offers.
void CFanuc0iPageOft::TypeChar(char c) {
    CFanuc0iScreenPage::TypeChar(c);
    m_menu.Typed();
    Screen().RefreshSoftKeyLine();
    Refresh();
}

void CFanuc0iPageOft::Input() { m_menu.Input(); }

void CFanuc0iPageOft::OffsetList(bool geometry) { m_offsetPage->ShowList(geometry); }
void CFanuc0iPageOft::OffsetSearch(int number) { m_offsetPage->SearchNumber(number); }

// Passes the raw text on and leaves the line as it is; emptying it is a separate callback,
// ClearKeyIn.
void CFanuc0iPageOft::OffsetMeasure() {
    std::string text;
    KeyInLine()->GetText(text);
    m_offsetPage->MeasureInput(text);
}

void CFanuc0iPageOft::OffsetTakePosition() { m_offsetPage->TakeCurrentPosition(); }

void CFanuc0iPageOft::OffsetInput(bool add) {
    std::string text;
    KeyInLine()->GetText(text);
    m_offsetPage->InputValue(text, add);
}

void CFanuc0iPageOft::OffsetPage(bool up) { m_offsetPage->Page(up); }
void CFanuc0iPageOft::OffsetCursor(Dir d) { m_offsetPage->Cursor(d); }
void CFanuc0iPageOft::OffsetUpdateTexts() { m_offsetPage->UpdateTexts(); }

void CFanuc0iPageOft::WorkSearch(int number) { m_workPage->SearchNumber(number); }

void CFanuc0iPageOft::WorkMeasure() {
    std::string text;
    KeyInLine()->GetText(text);
    m_workPage->MeasureInput(text);
}

void CFanuc0iPageOft::WorkInput(bool add) {
    std::string text;
    KeyInLine()->GetText(text);
    m_workPage->InputValue(text, add);
}

void CFanuc0iPageOft::WorkPage(bool up) { m_workPage->Page(up); }
void CFanuc0iPageOft::WorkCursor(Dir d) { m_workPage->Cursor(d); }
void CFanuc0iPageOft::WorkRefresh() { m_workPage->Refresh(); }

void CFanuc0iPageOft::SettingRefresh() { m_settingPage->Refresh(); }

void CFanuc0iPageOft::SettingInput() {
    std::string text;
    KeyInLine()->GetText(text);
    CMachiningDocument* doc = CMachiningDocument::Current();
    // Elements 0 and 2 of the work origin are X and Z. With no document open both are taken as 0
    // and the input still goes ahead.
    const double x = doc ? doc->m_vWorkOrigin[0] : 0.0, z = doc ? doc->m_vWorkOrigin[2] : 0.0;
    const fanuc0i::CFanuc0iSettings::InputResult r = m_settingPage->Input(text, x, z);
    // The alarm is posted before the alarm page is opened, so the page has it to show.
    if (r.alarm100) {
        Screen().PostAlarm(kAlarmParameterWrite, -1);
        Screen().ShowAlarmPage(1);
    }
    // A new frame can be asked for only when there is a document with a view.
    if (r.redraw && doc) doc->RequestViewFrame();
}

// The direction is dropped: both page keys make the same move.
void CFanuc0iPageOft::SettingPage(bool) { m_settingPage->PageMove(); }

// Left and right have no effect in the settings.
void CFanuc0iPageOft::SettingCursor(Dir d) {
    if (d == kUp) m_settingPage->CursorUp();
    else if (d == kDown) m_settingPage->CursorDown();
}

void CFanuc0iPageOft::ShiftUpdateTexts() { m_shiftPage->UpdateTexts(); }

void CFanuc0iPageOft::ShiftInput() {
    double value = 0;
    // A failed parse isn't dropped here. The flag goes along with the number, and the sub-page
    // decides what to do.
    const bool parsed = KeyInLine()->GetDouble(value);
    m_shiftPage->InputValue(parsed, value);
}

void CFanuc0iPageOft::ShiftCursor(Dir d) { m_shiftPage->Cursor(d); }

bool CFanuc0iPageOft::KeyInInteger(int& out) const { return KeyInLine()->GetInteger(out); }
