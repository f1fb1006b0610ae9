#include "exam/ui/EkcncPaperDlgExt1.h"

#include "app/classroom/CandidateTexts.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "ui/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Labels 415-418 and edits 419-422 in dialog units, one pair a row.
constexpr int kRowTop = 6, kRowStep = 46, kWidth = 102;

}  // namespace

void CEkcncPaperDlgExt1::RegisterTemplate() {
    DialogTemplate t;
    t.style = DialogTemplate::DS_SETFONT;
    t.cx = 114;
    t.cy = 191;
    t.pointSize = 10;
    t.faceName = "Microsoft Sans Serif";
    for (int i = 0; i < 4; ++i) t.items.push_back({6, kRowTop + kRowStep * i, kWidth, 10, IDC_NAME_STATIC + i, "STATIC", "", 0});
    for (int i = 0; i < 4; ++i) t.items.push_back({6, kRowTop + kRowStep * i + 12, kWidth, 14, IDC_NAME + i, "EDIT", "", 0});
    RegisterDialogTemplate(kTemplate, std::move(t));
}

CEkcncPaperDlgExt1::CEkcncPaperDlgExt1(QWidget* owner)
    : kt::MessageWindow<QDialog>(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("examCandidate"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (!FindDialogTemplate(kTemplate)) RegisterTemplate();
    const DialogTemplate* t = FindDialogTemplate(kTemplate);
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)] = new QLabel(this);
    for (int i = 0; i < 4; ++i) m_edits[size_t(i)] = new QLineEdit(this);
    for (size_t i = 0; i < t->items.size(); ++i) {
        const DialogItemTemplate& item = t->items[i];
        QWidget* control = i < 4 ? static_cast<QWidget*>(m_labels[i]) : static_cast<QWidget*>(m_edits[i - 4]);
        SetControlId(control, item.id);
        control->setGeometry(kt::DluRect(item.x, item.y, item.cx, item.cy));
    }
    resize(kt::DluRect(0, 0, t->cx, t->cy).size());
    m_fontChanger.Apply(this, kTemplate, 96.0);
    LoadCaptions();
    Refill();
}

CEkcncPaperDlgExt1::~CEkcncPaperDlgExt1() { m_fontChanger.Restore(); }

void CEkcncPaperDlgExt1::Refill() {
    const CandidateTexts& texts = GetCandidateTexts();
    const std::string* values[] = {&texts.name, &texts.unit, &texts.number, &texts.seat};
    for (int i = 0; i < 4; ++i) m_edits[size_t(i)]->setText(kt::FromCp936(*values[i]));
}

void CEkcncPaperDlgExt1::LoadCaptions() {
    const char* keys[] = {"IDC_EXAM_PAPER_NAME_STATIC", "IDC_EXAM_PAPER_UNIT_STATIC", "IDC_EXAM_PAPER_NO_STATIC",
                          "IDC_EXAM_PAPER_SEAT_STATIC"};
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)]->setText(kt::FromCp936(g_LangMain.GetValueNoMark("PAPERDLGEXT", keys[i])));
}
