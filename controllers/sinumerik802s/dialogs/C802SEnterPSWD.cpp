#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"

#include "common/GlobalIni.h"

C802SEnterPSWD::C802SEnterPSWD() {
    m_strLabel = g_LangMain.GetValueNoMark("802PWD", "INPUTPWD");
    m_line.SetText("");
    m_line.Activate();
}

void C802SEnterPSWD::SetTexts(const std::string& title, const std::string& label, int showTitle) {
    m_strTitle = title;
    m_strLabel = label;
    m_bShowTitle = showTitle ? 1 : 0;
}

void C802SEnterPSWD::InputChar(char c) { m_line.InsertChar(c); }
void C802SEnterPSWD::DeleteChar() { m_line.DeleteChar(); }
void C802SEnterPSWD::CursorLeft() { m_line.CursorLeft(); }
void C802SEnterPSWD::CursorRight() { m_line.CursorRight(); }

void C802SEnterPSWD::ClearInput() {
    m_line.SetText("");
    m_line.Activate();
}
