#include "app/classroom/gui/UserInforDlg.h"

#include "exam/paper/CandidateTexts.h"
#include "app/startup/LanguageTexts.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString Text(const char* section, const char* key) { return kt::FromCp936(GetMainLangText(section, key)); }
}  // namespace

CUserInforDlg::CUserInforDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("USERINFOR", "TITLE"));
    auto* form = new QFormLayout(this);
    const CandidateTexts& kept = GetCandidateTexts();
    const struct {
        const char* label;
        const std::string* text;
    } rows[] = {{"IDC_USER_NAME_STATIC", &kept.name}, {"IDC_USER_UNIT_STATIC", &kept.unit},
                {"IDC_USER_NO_STATIC", &kept.number}, {"IDC_USER_SEAT_STATIC", &kept.seat},
                {"IDC_USER_DESC_STATIC", &kept.note}};
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = new QLineEdit(kt::FromCp936(*rows[i].text), this);
        m_edits[i]->setProperty("controlId", int(IDC_NAME + i));
        m_edits[i]->setMinimumWidth(200);
        form->addRow(Text("USERINFOR", rows[i].label), m_edits[i]);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text("USERINFOR", "IDOK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text("USERINFOR", "IDCANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUserInforDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QLineEdit* CUserInforDlg::Edit(int id) const {
    const int i = id - IDC_NAME;
    return i >= 0 && i < int(m_edits.size()) ? m_edits[size_t(i)] : nullptr;
}

void CUserInforDlg::OnOK() {
    auto text = [this](int id) { return kt::ToCp936(Edit(id)->text()); };
    const std::string missing =
        AcceptCandidateTexts({text(IDC_NAME), text(IDC_UNIT), text(IDC_NUMBER), text(IDC_SEAT), text(IDC_DESC)});
    if (!missing.empty()) {
        kt::MessageBox(GetMainLangText("PAPERDLG", missing), {}, kt::MB_OK | kt::MB_ICONWARNING);
        return;
    }
    accept();
}
