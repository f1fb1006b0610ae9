#include "controllers/fanuc0i/Fanuc0iPagePrg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <QMessageBox>

namespace {

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePrgAuto", key); }

}  // namespace

CFanuc0iPagePrg::CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_text(new CFanuc0iPrgCtrl(g_ProgramBuffer, *this, this)),
      m_tip(new CFanucTipCtrl(this)) {
    m_tip->SetColors(kt::RGB(192, 195, 203), kt::RGB(0, 255, 0));
    m_text->SetTipSink([this](int code) { ShowTip(code, true); });
}

void CFanuc0iPagePrg::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    KeyInLine()->SetWindowPos(0, height - 22, width, 22);
    m_text->SetWindowPos(5, 5, 290, 140);
    m_tip->setGeometry(5, 150, 290, 30);
    m_tip->ShowTip(-1, false);
}

void CFanuc0iPagePrg::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    const bool framed = v >= 5 && v <= 8;
    const QFont& font = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    m_text->SetColors(framed ? kt::RGB(81, 179, 201) : kt::RGB(192, 195, 203), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), framed || v == 3 || v == 4 ? 0 : kt::RGB(0, 255, 0));
    m_tip->setFont(font);
}

void CFanuc0iPagePrg::Refresh() {
    KeyInLine()->show();
    m_text->update();
}

void CFanuc0iPagePrg::UpdateTitle() { Screen().SetTitleText(Text("TITLEPRG")); }

int CFanuc0iPagePrg::UpdateSoftKeys() {
    const char* const keys[] = {"OTHER0", "OTHER1", "OTHER2", "OTHER3", "OTHER4"};
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, Text(keys[n - 1]));
    return 1;
}

void CFanuc0iPagePrg::ResetScreen() { m_text->update(); }

void CFanuc0iPagePrg::ShowTip(int code, bool syntaxForm) { m_tip->UpdateTip(KeyInText(), code, syntaxForm); }

std::string CFanuc0iPagePrg::ProgramPath() const {
    const CStateParams* state = g_pStateParams;
    if (!state || state->m_selectedProgram < 0 || state->m_selectedProgram >= CStateParams::kPrograms) return {};
    return state->m_programPaths[size_t(state->m_selectedProgram)];
}

// The SETTING page's SEQUENCE NO. comes with that page: no automatic numbers until then.
bool CFanuc0iPagePrg::SequenceNumbersOn() const { return false; }

void CFanuc0iPagePrg::PostSearchAlarm() {
    g_FanucPendingAlarm = 71;
    Screen().ShowAlarmPage(1);
}

void CFanuc0iPagePrg::Warn(const std::string& text) {
    AddOutputWarning(text, 1, 0);
    QMessageBox::warning(this, QString(), kt::FromCp936(text));
}
