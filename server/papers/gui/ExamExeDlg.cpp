// The exam run dialog: the paper, title, notice, minutes and random flag; Send paper, Exam start
// and Exam stop.
#include "server/papers/gui/PaperDialogs.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ServerText gives CP936 bytes, which Qt cannot show as they are, so each label passes through
// this conversion.
QString Text(const char* key) { return kt::FromCp936(ServerText("CExamExeDlg", key)); }

}  // namespace

// Builds the controls, connects them and then fills them from the run. The run comes from
// CExamRun::Of and may already be going when the dialog opens, so the button states are set twice:
// first for an exam not yet sent, then for one in progress. The widgets belong to their Qt
// parents, which is why nothing is deleted here.
CExamExeDlg::CExamExeDlg(CServerDoc& document, const std::string& examFolder, int language, QWidget* parent)
    : QDialog(parent), m_run(CExamRun::Of(document, examFolder, language)) {
    // OnSendPaper reaches the student selection through this callable alone. It answers whether
    // the dialog was accepted; the chosen names are found in g_SelectedUserNames.
    m_selector = [](QWidget* owner) {
        CSelectStudentDlg dialog(owner);
        return dialog.exec() == QDialog::Accepted;
    };
    setWindowTitle(Text("TITLE"));
    auto* outer = new QVBoxLayout(this);

    auto* paperGroup = new QGroupBox(Text("IDC_EXAM_EXE_T1"), this);
    auto* paperGrid = new QGridLayout(paperGroup);
    m_paperBox = new QComboBox(paperGroup);
    m_shuffle = new QCheckBox(Text("IDC_EXAM_EXE_PAPER_SHUFFLE"), paperGroup);
    m_title = new QPlainTextEdit(Text("TITLE"), paperGroup);
    m_title->setMaximumHeight(50);
    m_notice = new QPlainTextEdit(Text("NOTE"), paperGroup);
    paperGrid->addWidget(new QLabel(Text("IDC_EXAM_EXE_PAPERLIB"), paperGroup), 0, 0);
    paperGrid->addWidget(m_paperBox, 0, 1);
    paperGrid->addWidget(m_shuffle, 0, 2);
    // A text with its label at the row and its load and save buttons below it.
    auto textRows = [&](int row, const char* label, QPlainTextEdit* edit, const char* loadKey, const char* saveKey) {
        // Each call fills row and row + 1, so the title takes rows 1 and 2 and the notice rows 3
        // and 4, below the paper choice in row 0.
        paperGrid->addWidget(new QLabel(Text(label), paperGroup), row, 0);
        paperGrid->addWidget(edit, row, 1, 1, 2);
        auto* buttons = new QHBoxLayout;
        auto* load = new QPushButton(Text(loadKey), paperGroup);
        auto* save = new QPushButton(Text(saveKey), paperGroup);
        buttons->addWidget(load);
        buttons->addWidget(save);
        paperGrid->addLayout(buttons, row + 1, 1, 1, 2);
        return std::pair{load, save};
    };
    auto [loadTitle, saveTitle] = textRows(1, "IDC_EXAM_EXE_PAPER", m_title, "IDC_EXAM_TITLE_LOAD", "IDC_EXAM_TITLE_SET");
    auto [loadNotice, saveNotice] = textRows(3, "IDC_EXAM_EXE_NOTE", m_notice, "IDC_EXAM_NOTICE_LOAD", "IDC_EXAM_NOTICE_SET");
    outer->addWidget(paperGroup);

    auto* timeGroup = new QGroupBox(Text("IDC_EXAM_EXE_T2"), this);
    auto* timeRow = new QHBoxLayout(timeGroup);
    m_minutes = new QSpinBox(timeGroup);
    m_minutes->setRange(1, 240);
    m_minutes->setValue(60);
    timeRow->addWidget(m_minutes);
    timeRow->addWidget(new QLabel(Text("IDC_EXAM_EXE_TIME"), timeGroup), 1);
    outer->addWidget(timeGroup);

    auto* examGroup = new QGroupBox(Text("IDC_EXAM_EXE_T3"), this);
    auto* examRow = new QHBoxLayout(examGroup);
    m_send = new QPushButton(Text("IDC_PAPER_SEND"), examGroup);
    m_start = new QPushButton(Text("IDC_EXAM_START"), examGroup);
    m_stop = new QPushButton(Text("IDC_EXAM_STOP"), examGroup);
    // Start waits until OnSendPaper has sent a paper.
    m_start->setEnabled(false);
    // Nothing to stop before a start.
    m_stop->setEnabled(false);
    examRow->addWidget(m_send);
    examRow->addWidget(m_start);
    examRow->addWidget(m_stop);
    outer->addWidget(examGroup);
    auto* close = new QPushButton(kt::FromCp936(ServerText("GENERALMSG", "IDOK")), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(close, 0, Qt::AlignRight);

    connect(m_send, &QPushButton::clicked, this, &CExamExeDlg::OnSendPaper);
    connect(m_start, &QPushButton::clicked, this, &CExamExeDlg::OnExamStart);
    connect(m_stop, &QPushButton::clicked, this, &CExamExeDlg::OnExamStop);
    auto load = [this](QPlainTextEdit* edit, bool title) {
        // The flag picks the title's or the notice's file. When it cannot be loaded, the edit
        // keeps its present text, which at first is TITLE or NOTE of the language texts.
        std::string text;
        if (CExamRun::LoadDefaultText(title ? m_run.DefaultTitlePath() : m_run.DefaultNoticePath(), text))
            edit->setPlainText(kt::FromCp936(text));
    };
    auto save = [this](QPlainTextEdit* edit, bool title) {
        CExamRun::SaveDefaultText(title ? m_run.DefaultTitlePath() : m_run.DefaultNoticePath(),
                                  kt::ToCp936(edit->toPlainText()));
    };
    // The slots hold copies of load and save, since both are locals of this constructor and the
    // clicks come after it has returned.
    connect(loadTitle, &QPushButton::clicked, this, [=, this] { load(m_title, true); });
    connect(saveTitle, &QPushButton::clicked, this, [=, this] { save(m_title, true); });
    connect(loadNotice, &QPushButton::clicked, this, [=, this] { load(m_notice, false); });
    connect(saveNotice, &QPushButton::clicked, this, [=, this] { save(m_notice, false); });

    std::vector<std::string> papers;
    // The stored title and notice are loaded only when the paper list could be read; otherwise the
    // box stays empty and the language texts remain.
    if (m_run.ReadPapers(papers)) {
        // The item shows the converted name but carries the original CP936 bytes, so that sending
        // and the lookup of the last sent paper use exactly the name the run gave.
        for (const std::string& paper : papers) m_paperBox->addItem(kt::FromCp936(paper), QByteArray::fromStdString(paper));
        load(m_title, true);
        load(m_notice, false);
    }
    // The exam still running since an earlier dialog: its paper and length, only its stop.
    if (m_run.IsRunning()) {
        // findData gives -1 when that paper is not in the list, and the box then keeps its present
        // choice.
        const int sent = m_paperBox->findData(QByteArray::fromStdString(m_run.LastSentPaper()));
        if (sent >= 0) m_paperBox->setCurrentIndex(sent);
        // Cut to the range of the box: a length of 300 minutes would show as 240.
        m_minutes->setValue(std::clamp(m_run.LengthMinutes(), 1, 240));
        m_stop->setEnabled(true);
    }
    // These object names are the same in every interface language, so findChild can reach a
    // control whatever its label says.
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{m_paperBox, "paper"}, {m_minutes, "minutes"},
                                {m_send, "send"}, {m_start, "start"}, {m_stop, "stop"}})
        widget->setObjectName(name);
    resize(560, 520);
}

void CExamExeDlg::OnSendPaper() {
    // An empty box gives index -1, which becomes an empty name and ends in the same message as an
    // entry without a name.
    const int index = m_paperBox->currentIndex();
    const std::string paper = index >= 0 ? m_paperBox->itemData(index).toByteArray().toStdString() : std::string();
    if (paper.empty()) {
        // The teacher hears why nothing was sent.
        kt::MessageBox(ServerText("CExamExeDlg", "MSG_NOPAPER"), {}, kt::MB_ICONWARNING);
        return;
    }
    const bool ok = m_selector(this);
    const bool okWithNobody = ok && g_SelectedUserNames.empty();
    if (okWithNobody) return;
    // Title, notice, minutes and the random flag are read from the controls at this moment, the
    // texts going over in CP936. Both failures below are told and return before Start is enabled,
    // though a Start enabled by an earlier sending stays so.
    const CExamRun::Sent sent =
        m_run.SendPaper(paper, kt::ToCp936(m_title->toPlainText()), kt::ToCp936(m_notice->toPlainText()),
                        m_minutes->value(), m_shuffle->isChecked(), false);
    if (sent == CExamRun::Sent::NoTimeLeft) {
        kt::MessageBox(ServerText("CExamExeDlg", "MSG_TIMEOVER"), {}, kt::MB_ICONWARNING);
        return;
    }
    if (sent == CExamRun::Sent::NotPublished) {
        kt::MessageBox(ServerText("CExamExeDlg", "MSG_FAILSEND"), {}, kt::MB_ICONERROR);
        return;
    }
    m_start->setEnabled(true);
}

// Passes on the minutes as they stand at this click, which may differ from those given when the
// paper was sent. Start then stays disabled until another sending succeeds.
void CExamExeDlg::OnExamStart() {
    m_start->setEnabled(false);
    m_stop->setEnabled(true);
    m_run.Start(m_minutes->value());
}

// Puts the buttons back as in a new dialog, so the next exam needs a new sending before it can
// start.
void CExamExeDlg::OnExamStop() {
    m_send->setEnabled(true);
    m_start->setEnabled(false);
    m_stop->setEnabled(false);
    m_run.Stop();
}

// The registered commands keep a reference to the document and the plain parent pointer, so both
// must live as long as the commands can be called.
void RegisterPaperCommands(CServerDoc& document, QWidget* parent) {
    // The run takes the students' hand-ins from the start, before any exam dialog is opened.
    CExamRun::Of(document, GetExamFolder(), g_nLanguage);
    document.RegisterCommand(32788, [parent] {
        // Folder and language are fetched each time the command runs, so a changed value holds
        // from the next dialog on.
        CPaperLibDlg dialog(GetExamFolder(), g_nLanguage, parent);
        dialog.exec();
    });
    document.RegisterCommand(32789, [&document, parent] {
        // The dialog lasts only as long as exec, while the run goes on after it; reopening it
        // during an exam therefore leads to the constructor's branch for a running exam.
        CExamExeDlg dialog(document, GetExamFolder(), g_nLanguage, parent);
        dialog.exec();
    });
}
