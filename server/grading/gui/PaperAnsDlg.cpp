// Marking one answered paper: the questions by type, each with its texts, picture and score.
#include "server/grading/gui/AnswerDialogs.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "server/core/ServerGlobals.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Shows one paper for marking and writes the changes into the CEkcncPaper object given to the
// constructor; it touches no file. The tree is the driver: each question item carries its index in
// m_elements under kRole, each root carries -1, and a change of the current item first takes over
// the fields of the question being left, then shows the new one. m_shown points to the question
// whose texts and score are on display, or is null on a root. Question edits go into the paper at
// once, while the candidate's data and the total are stored only by accept.
constexpr int kRole = Qt::UserRole;
constexpr int kPictureHeight = 300;
std::string Ans(const std::string& key) { return ServerText("CPaperAnsDlg", key); }
QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
// Fifteen significant digits hide binary rounding: a sum of 0.1 and 0.2 shows as 0.3, not
// 0.30000000000000004.
QString Number(double value) { return QString::number(value, 'g', 15); }
// An empty field is 0. A text the validator lets through that is no finite number ("1e999",
// "1e") is told, and the value is left as it was: it would have stored an infinite score.
bool ToNumber(const QLineEdit* edit, double& value) {
    const QString text = edit->text().trimmed();
    bool ok = text.isEmpty();
    const double read = ok ? 0.0 : text.toDouble(&ok);
    if (!ok || !std::isfinite(read)) {
        kt::MessageBox(ServerText("GENERALMSG", "MSG_NUMBER"), {}, kt::MB_OK | kt::MB_ICONWARNING);
        return false;
    }
    value = read;
    return true;
}

// Green is the transparent colour of the tree pictures.
QIcon TreeIcon(int id) {
    QPixmap picture = kt::LoadBitmapResource(id);
    // A picture that did not load is null and has nothing to mask; the item then simply gets an
    // empty icon.
    if (!picture.isNull()) picture.setMask(picture.createMaskFromColor(QColor(0, 255, 0)));
    return QIcon(picture);
}

}  // namespace

CPaperAnsDlg::CPaperAnsDlg(CEkcncPaper& paper, const std::string& examIni, QWidget* parent)
    : QDialog(parent), m_paper(paper) {
    (void)examIni;  // the question types come from the language file; the library's file is not needed
    setWindowTitle(Q(Ans("TITLE")));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(200);
    top->addWidget(m_tree);

    auto* texts = new QVBoxLayout;
    m_labelLine = new QLabel(this);
    m_question = new QPlainTextEdit(this);
    m_question->setReadOnly(true);
    m_answer = new QPlainTextEdit(this);
    m_answer->setReadOnly(true);
    m_given = new QPlainTextEdit(this);
    m_given->setReadOnly(true);
    m_scoreLine = new QLabel(this);
    texts->addWidget(m_labelLine);
    texts->addWidget(m_question, 2);
    texts->addWidget(new QLabel(Q(Ans("IDC_ANSWER")), this));
    texts->addWidget(m_answer, 1);
    texts->addWidget(new QLabel(Q(Ans("IDD_PAPER_ANS_ANS")), this));
    texts->addWidget(m_given, 1);
    texts->addWidget(m_scoreLine);
    top->addLayout(texts, 1);

    auto* side = new QVBoxLayout;
    auto* candidate = new QGroupBox(Q(Ans("IDD_PAPER_ANS_STUD")), this);
    auto* form = new QGridLayout(candidate);
    // The object name set here is what Field looks up, so it must stay unique among the dialog's
    // line edits.
    auto edit = [this, form](int row, const std::string& caption, const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        form->addWidget(new QLabel(Q(caption), this), row, 0);
        form->addWidget(field, row, 1);
        return field;
    };
    m_user = edit(0, ServerText("CUserManagement", "FieldName0"), "user");
    m_user->setReadOnly(true);
    m_name = edit(1, Ans("IDD_PAPER_ANS_STUDNAME"), "name");
    m_unit = edit(2, Ans("IDD_PAPER_ANS_STUDUNIT"), "unit");
    m_no = edit(3, Ans("IDD_PAPER_ANS_STUDNO"), "no");
    m_seat = edit(4, Ans("IDD_PAPER_ANS_STUDSEAT"), "seat");
    side->addWidget(candidate);
    auto* scores = new QGroupBox(Q(Ans("IDD_PAPER_ANS_SCORE")), this);
    auto* scoreForm = new QGridLayout(scores);
    m_score = new QLineEdit(this);
    m_score->setObjectName("score");
    m_total = new QLineEdit(this);
    m_total->setObjectName("total");
    // Scores have no limits: negative marks and marks above the full score are the teacher's call.
    for (QLineEdit* field : {m_score, m_total}) field->setValidator(new QDoubleValidator(field));
    scoreForm->addWidget(new QLabel(Q(Ans("IDD_PAPER_ANS_SCORESCORE")), this), 0, 0);
    scoreForm->addWidget(m_score, 0, 1);
    scoreForm->addWidget(new QLabel(Q(Ans("IDD_PAPER_ANS_SCORETOTAL")), this), 1, 0);
    scoreForm->addWidget(m_total, 1, 1);
    auto* calc = new QPushButton(Q(Ans("IDC_CAL_SCALE")), this);
    connect(calc, &QPushButton::clicked, this, &CPaperAnsDlg::OnCalcTotal);
    scoreForm->addWidget(calc, 2, 1);
    side->addWidget(scores);
    m_reviewed = new QCheckBox(Q(Ans("IDC_CHECK_REVIEW")), this);
    side->addWidget(m_reviewed);
    side->addStretch();
    m_ok = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    auto* cancel = new QPushButton(Q(ServerText("GENERALMSG", "IDCANCEL")), this);
    connect(m_ok, &QPushButton::clicked, this, &CPaperAnsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(m_ok);
    side->addWidget(cancel);
    top->addLayout(side);
    outer->addLayout(top, 1);
    m_picture = new QLabel(this);
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    // While hidden the label takes no room in the layout; OnSelchangedTree shows it and grows the
    // window by the same fixed height.
    m_picture->hide();
    outer->addWidget(m_picture);

    // Roots by the language file's types; a question of any other type under a root named by its
    // type number, so no answered question is left out of the marking.
    const int typeCount = std::clamp(g_LangIni.GetValueI("QUESTIONTYPE", "TYPENUM"), 0, 10);
    // Keyed by question type, not by position, because roots added for unlisted types need not
    // follow on from the listed ones. With TYPENUM 12 the clamp leaves roots 0 to 9, and a
    // question of type 11 gets its own root "11".
    std::map<int, QTreeWidgetItem*> roots;
    const QIcon typeIcon = TreeIcon(150), questionIcon = TreeIcon(151);
    auto addRoot = [&](int type, const QString& text) {
        auto* root = new QTreeWidgetItem(m_tree, QStringList{text});
        root->setIcon(0, typeIcon);
        // A root stands for no question; -1 makes OnSelchangedTree clear m_shown.
        root->setData(0, kRole, QVariant::fromValue<qlonglong>(-1));
        roots[type] = root;
        return root;
    };
    // Types count from 0 in the paper but from 1 in the language file: type 0 takes its text from
    // TYPE1.
    for (int i = 0; i < typeCount; ++i) addRoot(i, Q(ServerText("QUESTIONTYPE", "TYPE" + std::to_string(i + 1))));
    for (size_t i = 0; i < m_paper.m_elements.size(); ++i) {
        const CEkcncQElem& q = *m_paper.m_elements[i];
        auto found = roots.find(q.m_nType);
        // addRoot also enters the new root in the map, so the next question of the same type finds
        // it instead of making a second one.
        QTreeWidgetItem* root = found != roots.end() ? found->second : addRoot(q.m_nType, QString::number(q.m_nType));
        auto* item = new QTreeWidgetItem(root, QStringList{Q(q.m_pMark.value_or(std::string()))});
        item->setIcon(0, questionIcon);
        // The index stays valid for the dialog's lifetime because nothing here adds, removes or
        // reorders elements.
        item->setData(0, kRole, QVariant::fromValue<qlonglong>(qlonglong(i)));
    }
    m_tree->expandAll();
    // Connected only once the tree is filled, so that filling it cannot reach the handler.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelchangedTree(); });

    m_user->setText(Q(m_paper.m_userName));
    m_seat->setText(Q(m_paper.m_cpName));
    m_name->setText(Q(m_paper.m_examineeName));
    m_unit->setText(Q(m_paper.m_examineeComp));
    m_no->setText(Q(m_paper.m_examineeNo));
    // Any value other than 0 counts as reviewed; accept writes back just 1 or 0.
    m_reviewed->setChecked(m_paper.m_nReserved != 0);
    m_total->setText(Number(m_paper.m_dObtainedScore));
    resize(860, 520);
    m_openingWidth = width();
    m_openingHeight = height();
}

// The search goes through nested widgets too, which it must, as the fields sit inside the group
// boxes. An unknown name gives null.
QLineEdit* CPaperAnsDlg::Field(const char* name) const { return findChild<QLineEdit*>(name); }

// Always reckoned from the opening size, so moving between questions with pictures does not add
// up: an opening height of 520 becomes 820 with a picture and 520 again without. A size the user
// dragged in between is given up.
void CPaperAnsDlg::ResizeBelow(int extra) { resize(m_openingWidth, m_openingHeight + extra); }

bool CPaperAnsDlg::TakeOverQuestion(bool withScore) {
    // With no question on display there is nothing to store, and that counts as success so that
    // accept can go on.
    if (!m_shown) return true;
    // The answer is read back only while it is unlocked; a locked one keeps its stored bytes
    // without a round trip through Unicode. It is stored before the score is checked, so a refused
    // score does not lose it.
    if (!m_given->isReadOnly()) m_shown->m_pGivenAnswer = kt::ToCp936(m_given->toPlainText());
    return !withScore || ToNumber(m_score, m_shown->m_dObtained);
}

void CPaperAnsDlg::OnSelchangedTree() {
    QTreeWidgetItem* item = m_tree->currentItem();
    const qlonglong index = item ? item->data(0, kRole).toLongLong() : -1;
    // This has to run while m_shown and the fields still belong to the question being left; after
    // the switch its score would land in the wrong question. The result is not used: on a bad
    // score the message appears, the old score stays and the move goes ahead.
    TakeOverQuestion(true);
    if (index < 0 || size_t(index) >= m_paper.m_elements.size()) {
        // The text and score fields keep their last contents on a root, but with m_shown null they
        // are no longer written to any question.
        m_shown = nullptr;
        m_picture->clear();
        m_picture->hide();
        ResizeBelow(0);
        return;
    }
    m_shown = m_paper.m_elements[size_t(index)].get();
    const CEkcncQElem& q = *m_shown;
    m_labelLine->setText(Q(Ans("IDC_TITLE") + q.m_pMark.value_or(std::string())));
    m_question->setPlainText(Q(q.m_pQuestion.value_or(std::string())));
    m_answer->setPlainText(Q(q.m_pAnswer.value_or(std::string())));
    m_given->setPlainText(Q(q.m_pGivenAnswer));
    m_score->setText(Number(q.m_dObtained));
    char line[512];
    // A caption too long for the buffer is cut, not overrun. The scores show one decimal, so 2.25
    // is rounded on this line, while the editable score field keeps it in full.
    std::snprintf(line, sizeof line, "%s%.1lf %s%.1lf", Ans("Score").c_str(), q.m_dScore, Ans("Total").c_str(),
                  m_paper.m_dFullScore);
    m_scoreLine->setText(Q(line));
    QPixmap picture;
    // Picture data that is missing or cannot be decoded is treated alike: no picture area and the
    // opening height.
    if (!q.m_pPicture.empty() && picture.loadFromData(q.m_pPicture.data(), uint(q.m_pPicture.size()))) {
        m_picture->setPixmap(picture.scaled(m_picture->width(), kPictureHeight, Qt::KeepAspectRatio));
        m_picture->show();
        ResizeBelow(kPictureHeight);
    } else {
        m_picture->clear();
        m_picture->hide();
        ResizeBelow(0);
    }
}

void CPaperAnsDlg::OnCalcTotal() {
    // The score being typed has to be in the element before the sum is made, or the total would
    // count its old value. If it is no number, the total field is left alone.
    if (m_shown && !ToNumber(m_score, m_shown->m_dObtained)) return;
    double total = 0.0;
    for (const auto& q : m_paper.m_elements) total += q->m_dObtained;
    // Only the field changes; the paper gets the total in accept, which takes whatever stands
    // there, including a figure typed by hand.
    m_total->setText(Number(total));
}

void CPaperAnsDlg::ToggleAnswerLock() { m_given->setReadOnly(!m_given->isReadOnly()); }

void CPaperAnsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier) &&
        (event->modifiers() & Qt::ShiftModifier))
        ToggleAnswerLock();
    // The event is passed on in every case, so the dialog's own keys such as Escape keep working.
    QDialog::keyPressEvent(event);
}

void CPaperAnsDlg::accept() {
    const std::pair<QLineEdit*, const char*> checks[] = {
        {m_name, "MSG_NAMENULL"}, {m_unit, "MSG_UNITNULL"}, {m_no, "MSG_NONULL"}, {m_seat, "MSG_SEATNONULL"}};
    // Checked in the order of the table; the first blank field is told and the dialog stays open.
    // Spaces alone count as blank.
    for (const auto& [field, key] : checks)
        if (field->text().trimmed().isEmpty()) {
            kt::MessageBox(Ans(key));
            return;
        }
    // The score on display counts as it does when the teacher moves to another question.
    double total = 0.0;
    // The total is read into a local first, so a refused number leaves the candidate's data and
    // the stored total as they were.
    if (!TakeOverQuestion(true) || !ToNumber(m_total, total)) return;
    m_paper.m_version = 3;
    m_paper.m_userName = kt::ToCp936(m_user->text());
    // The seat field is the one paired with m_cpName, here as in the constructor.
    m_paper.m_cpName = kt::ToCp936(m_seat->text());
    m_paper.m_examineeName = kt::ToCp936(m_name->text());
    m_paper.m_examineeComp = kt::ToCp936(m_unit->text());
    m_paper.m_examineeNo = kt::ToCp936(m_no->text());
    m_paper.m_nReserved = m_reviewed->isChecked() ? 1 : 0;
    m_paper.m_dObtainedScore = total;
    QDialog::accept();
}
