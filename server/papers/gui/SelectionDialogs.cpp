// The small dialogs of the paper dialogs: the name prompt, the score prompt and the paper
// composition.
#include "server/papers/gui/PaperDialogs.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/papers/IndexCounts.h"
#include "server/papers/PaperComposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>
#include <ctime>

namespace {

QString Text(const char* section, const char* key) { return kt::FromCp936(ServerText(section, key)); }

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(Text("GENERALMSG", "IDOK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text("GENERALMSG", "IDCANCEL"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

CNewLibDlg::CNewLibDlg(const std::string& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kt::FromCp936(caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text("CNewLibDlg", "IDC_ADD_LIB_NAME"), this));
    m_edit = new QLineEdit(this);
    layout->addWidget(m_edit);
    layout->addWidget(OkCancel(this));
}

void CNewLibDlg::SetCaption(const std::string& caption) { setWindowTitle(kt::FromCp936(caption)); }

std::string CNewLibDlg::Name() const { return kt::ToCp936(m_edit->text()); }

void CNewLibDlg::accept() {
    if (m_edit->text().isEmpty()) {
        kt::MessageBox(ServerText("CNewLibDlg", "MSG_NAMENULL"));
        return;
    }
    QDialog::accept();
}

CPaperQlemSetDlg::CPaperQlemSetDlg(const std::string& id, double score, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("CPaperQlemSetDlg", "TITLE"));
    auto* form = new QFormLayout(this);
    m_id = new QLineEdit(kt::FromCp936(id), this);
    m_id->setEnabled(!id.empty());
    m_score = new QDoubleSpinBox(this);
    m_score->setRange(0.0, 100000.0);
    m_score->setDecimals(1);
    m_score->setValue(score);
    form->addRow(Text("CPaperQlemSetDlg", "IDD_PAPER_PROP_SET_ID"), m_id);
    form->addRow(Text("CPaperQlemSetDlg", "IDD_PAPER_PROP_SET_SCORE"), m_score);
    form->addRow(OkCancel(this));
}

double CPaperQlemSetDlg::Score() const { return m_score->value(); }

CNewPaperDlg::CNewPaperDlg(const std::string& examFolder, int language, int typeCount,
                           const std::vector<std::string>& papers, QWidget* parent)
    : QDialog(parent), m_examFolder(examFolder), m_typeCount(typeCount), m_examIni(std::make_unique<CIniFile>()) {
    setWindowTitle(Text("CNewPaperDlg", "TITLE"));
    m_examIni->SetPath(examFolder + "/Exam.ini");
    m_examIni->ReadFile();
    const std::string section = language == 0 ? "LIB" : language == 7 ? "LIB_HU" : "LIB_EN";
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Text("CNewPaperDlg", "IDC_NEW_PAPER_T1"), this), 0, 0);
    m_libraries = new QListWidget(this);
    m_libraries->setSelectionMode(QAbstractItemView::MultiSelection);
    const int count = IndexCount(*m_examIni, section, "LIBNUM");
    for (int i = 1; i <= count; ++i) {
        m_libraries->addItem(kt::FromCp936(m_examIni->GetValue(section, "NAME" + std::to_string(i))));
        m_folders.push_back(m_examIni->GetValue(section, "DIR" + std::to_string(i)));
    }
    grid->addWidget(m_libraries, 1, 0, 9, 1);
    grid->addWidget(new QLabel(Text("CNewPaperDlg", "IDC_NEW_PAPER_T2"), this), 0, 1);
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    for (const std::string& paper : papers) m_name->addItem(kt::FromCp936(paper));
    m_name->setCurrentText({});
    grid->addWidget(m_name, 0, 2);
    grid->addWidget(new QLabel(Text("CNewPaperDlg", "IDC_NEW_PAPER_T3"), this), 1, 1, 1, 2);
    for (int n = 0; n < std::min(typeCount, 8); ++n) {
        auto* label = new QLabel(this);
        auto* box = new QSpinBox(this);
        box->setRange(0, 100000);
        grid->addWidget(label, 2 + n, 1);
        grid->addWidget(box, 2 + n, 2);
        m_labels.push_back(label);
        m_counts.push_back(box);
    }
    grid->addWidget(OkCancel(this), 10, 0, 1, 3);
    // Until a library is chosen each count shows its type's name only.
    const std::string suffix = ServerText("CNewPaperDlg", "typeName");
    for (size_t n = 0; n < m_labels.size(); ++n)
        m_labels[n]->setText(kt::FromCp936(ServerText("QUESTIONTYPE", "TYPE" + std::to_string(n + 1)) + suffix));
    connect(m_libraries, &QListWidget::itemSelectionChanged, this, [this] { OnLibrarySelChange(); });
}

void CNewPaperDlg::OnLibrarySelChange() {
    std::vector<std::string> chosen;
    for (int i = 0; i < m_libraries->count(); ++i)
        if (m_libraries->item(i)->isSelected()) chosen.push_back(m_folders[size_t(i)]);
    m_pool = ReadLibraryPool(m_examFolder, *m_examIni, chosen, m_typeCount);
    const std::vector<int> available = CountByType(m_pool, m_typeCount);
    const std::string format = ServerText("CNewPaperDlg", "strTemp");
    for (size_t n = 0; n < m_labels.size(); ++n) {
        const std::string type = ServerText("QUESTIONTYPE", "TYPE" + std::to_string(n + 1));
        const std::string text = kt::FormatText(format, {type, available[n]});
        m_labels[n]->setText(kt::FromCp936(text));
    }
}

std::string CNewPaperDlg::PaperName() const { return kt::ToCp936(m_name->currentText()); }

void CNewPaperDlg::accept() {
    std::vector<int> wanted(size_t(std::max(m_typeCount, 0)), 0);
    for (size_t n = 0; n < m_counts.size(); ++n) wanted[n] = m_counts[n]->value();
    // The platform's source gives 0 to 32767, the range the position arithmetic needs.
    kt::SeedRand(unsigned(std::time(nullptr)));
    if (!ThinPool(m_pool, wanted, m_typeCount, [] { return kt::Rand(); })) {
        kt::MessageBox(ServerText("CNewPaperDlg", "MSG_FAILTGENPP"));
        return;
    }
    QDialog::accept();
}
