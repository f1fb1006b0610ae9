#include "controllers/fanuc0i/FanucTipCtrl.h"

#include "common/GlobalIni.h"

#include <QPainter>

#include <cstdio>

CFanucTipCtrl::CFanucTipCtrl(QWidget* parent) : CColorStaticST(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CFanucTipCtrl::UseMillingTable() {
    m_table = CGCodeTipTable::Milling([](int code) {
        char key[16];
        std::snprintf(key, sizeof key, "G%02d", code);
        return g_LangFanucPages.GetValueNoMark("MillGCodeTips", key);
    });
}

void CFanucTipCtrl::ShowTip(int code, bool syntaxForm) {
    m_tip = m_table.ComposeTip(code, syntaxForm, m_tip);
    SetText(m_tip);
    update();
}

void CFanucTipCtrl::UpdateTip(const std::string& keyIn, int code, bool syntaxForm) {
    if (!keyIn.empty() && keyIn[0] == 'G') {
        int typed = -1;
        if (m_table.IsKnownGCode(keyIn.substr(1), typed)) ShowTip(typed, false);
        return;
    }
    ShowTip(code, syntaxForm);
}

void CFanucTipCtrl::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(rect(), Qt::black);
    CColorStaticST::paintEvent(event);
}
