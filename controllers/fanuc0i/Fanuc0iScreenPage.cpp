/*
 * Gives a page its key-in line, soft keys and background. Typing goes straight to the line input,
 * which holds the text; derived pages override what differs.
 */
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"

#include <QPainter>

CFanuc0iScreenPage::CFanuc0iScreenPage(IFanuc0iScreen& screen, int templateId, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_templateId(templateId), m_keyIn(new CFanuc0iLineInputCtrl(this)) {
    // A new page stays hidden until its owner shows it.
    hide();
}

void CFanuc0iScreenPage::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    // The line takes the bottom 17 pixels: on a page 200 high it starts at 183.
    m_keyIn->SetWindowPos(0, height - kKeyInHeight, width, kKeyInHeight);
}

void CFanuc0iScreenPage::TypeChar(char c) { m_keyIn->AppendChar(c); }
void CFanuc0iScreenPage::Cancel() { m_keyIn->Backspace(); }
std::string CFanuc0iScreenPage::KeyInText() const { return m_keyIn->Text(); }
void CFanuc0iScreenPage::ClearKeyIn() { m_keyIn->Clear(); }

int CFanuc0iScreenPage::UpdateSoftKeys() {
    for (int n = 1; n <= 5; ++n) m_screen.SetCaptionText(n, "");
    return 0;
}

void CFanuc0iScreenPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kt::ToQColor(m_screen.ScreenColour())); }
