#include "controllers/fanuc0i/Fanuc0iPageOft.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iOffsetPage.h"
#include "controllers/fanuc0i/Fanuc0iWPShiftPage.h"

namespace {

constexpr kt::COLORREF kPageColour = kt::RGB(192, 195, 203);

QWidget* EmptySubPage(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kPageColour));
    w->setPalette(palette);
    w->hide();
    return w;
}

}  // namespace

CFanuc0iPageOft::CFanuc0iPageOft(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_menu(*this, [](const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPageOft", key); }),
      m_offsetPage(new CFanuc0iOffsetPage(this)),
      m_shiftPage(new CFanuc0iWPShiftPage(this)) {
    m_windows = {m_offsetPage, EmptySubPage(this), EmptySubPage(this), m_shiftPage};
    m_offsetPage->hide();
    m_shiftPage->hide();
    // The key-in line stays in front of the sub-pages, which reach down to it.
    KeyInLine()->raise();
}

void CFanuc0iPageOft::LayoutPage(int x, int y, int width, int height) {
    CFanuc0iScreenPage::LayoutPage(x, y, width, height);
    for (QWidget* w : m_windows) w->setGeometry(0, 0, 300, 180);
}

void CFanuc0iPageOft::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    KeyInLine()->SetColors(v >= 5 && v <= 8 ? kt::RGB(81, 180, 201) : kPageColour, 0);
    m_offsetPage->ApplyLayout(Screen().ScreenFont(IFanuc0iScreen::Font::Times14), v);
    m_shiftPage->ApplyLayout(Screen().ScreenFont(IFanuc0iScreen::Font::Times14));
}

void CFanuc0iPageOft::Refresh() {
    QWidget* shown = ShownWindow();
    for (QWidget* w : m_windows)
        if (w->isVisible() != (w == shown)) w->setVisible(w == shown);
    m_menu.RefreshShown();
}

void CFanuc0iPageOft::UpdateTitle() { Screen().SetTitleText(m_menu.Title()); }

int CFanuc0iPageOft::UpdateSoftKeys() {
    const auto labels = m_menu.Labels();
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, labels[size_t(n - 1)]);
    return m_menu.Highlight();
}

void CFanuc0iPageOft::TypeChar(char c) {
    CFanuc0iScreenPage::TypeChar(c);
    m_menu.Typed();
    Screen().RefreshSoftKeyLine();
    Refresh();
}

void CFanuc0iPageOft::Input() { m_menu.Input(); }

void CFanuc0iPageOft::OffsetList(bool geometry) { m_offsetPage->ShowList(geometry); }
void CFanuc0iPageOft::OffsetSearch(int number) { m_offsetPage->SearchNumber(number); }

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

void CFanuc0iPageOft::ShiftUpdateTexts() { m_shiftPage->UpdateTexts(); }

void CFanuc0iPageOft::ShiftInput() {
    double value = 0;
    const bool parsed = KeyInLine()->GetDouble(value);
    m_shiftPage->InputValue(parsed, value);
}

void CFanuc0iPageOft::ShiftCursor(Dir d) { m_shiftPage->Cursor(d); }

bool CFanuc0iPageOft::KeyInInteger(int& out) const { return KeyInLine()->GetInteger(out); }
