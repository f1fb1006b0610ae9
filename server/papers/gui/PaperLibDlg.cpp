// The paper library dialog: the library's questions by type on the left, the current paper's by
// type on the right, the selected question's texts and picture below.
#include "server/papers/gui/PaperDialogs.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Resources.h"
#include "server/controls/KCSideBannerWnd.h"
#include "server/controls/gui/TreeCtrlEx.h"
#include "server/core/ServerGlobals.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The one item role both trees store their number in; each tree encodes it differently, so a
// number from one must not be decoded as the other's.
constexpr int kDataRole = Qt::UserRole;
// Paper tree items: a type node holds its type, a question its index in the paper plus this.
constexpr int kQuestionBase = 1000000;
// Serves as the label's fixed height and as the scaling limit, so a scaled picture fits the label.
constexpr int kPictureHeight = 300;
// These numbers travel as action data and in the tool bar's lambda, which maps each to its
// handler.
enum PaperCommand { ID_PAPER_REMOVE = 32790, ID_PAPER_UP = 32791, ID_PAPER_DOWN = 32792, ID_PAPER_SCORE = 32794 };

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Lib(const std::string& key) { return ServerText("CPaperLibDlg", key); }
// Types count from 0 in the code and from 1 in the language file: type 0 reads key TYPE1.
std::string TypeName(int type) { return ServerText("QUESTIONTYPE", "TYPE" + std::to_string(type + 1)); }
// An unset text shows as an empty string, so callers need not test the optional.
QString Opt(const std::optional<std::string>& text) { return text ? kt::FromCp936(*text) : QString(); }

// A negative number in the language file becomes 0, which leaves both trees without type nodes; a
// number above kMaxTypes is cut to it, so the type loops stay within what the library handles.
int TypeCountOfLanguage() {
    const int count = g_LangIni.GetValueI("QUESTIONTYPE", "TYPENUM");
    return std::clamp(count, 0, CPaperLibrary::kMaxTypes);
}

// The program's icon, which the library band shows.
constexpr int kMainIcon = 128;

QIcon TreeIcon(int id) { return QIcon(kt::LoadBitmapResource(id)); }

}  // namespace

// Builds the dialog around m_library, which holds the real state: libraries, papers, the current
// paper and its questions. The trees and boxes are views of it. Handlers change the library first
// and then refill the paper tree, because items store indexes that go stale when the paper
// changes.
CPaperLibDlg::CPaperLibDlg(const std::string& examFolder, int language, QWidget* parent)
    : QDialog(parent), m_library(examFolder, language, TypeCountOfLanguage()), m_examFolder(examFolder),
      m_language(language) {
    setWindowTitle(Text("CPaperLibDlg", "TITLE"));
    auto* outer = new QVBoxLayout(this);

    auto* sides = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_libraryBox = new QComboBox(this);
    m_libraryTree = new QTreeWidget(this);
    m_libraryTree->setHeaderHidden(true);
    left->addWidget(m_libraryBox);
    left->addWidget(m_libraryTree);
    sides->addLayout(left, 1);

    auto* middle = new QVBoxLayout;
    m_copy = new QPushButton(Text("CPaperLibDlg", "IDC_ADD_QELEM_PAPER"), this);
    m_copy->setEnabled(false);
    middle->addStretch();
    middle->addWidget(m_copy);
    middle->addStretch();
    sides->addLayout(middle);

    auto* right = new QVBoxLayout;
    m_paperBox = new QComboBox(this);
    right->addWidget(m_paperBox);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    // One strip image holds the tool pictures side by side, 16 pixels each: button 2 is cut from x
    // 32 to 47. If the image cannot be loaded, the actions are made without icons.
    const QImage strip = kt::LoadBitmapImage(197);
    const char* tips[] = {"ID_PAPER_REMOVE", "ID_PAPER_UP", "ID_PAPER_DOWN", nullptr};
    const int commands[] = {ID_PAPER_REMOVE, ID_PAPER_UP, ID_PAPER_DOWN, ID_PAPER_SCORE};
    for (int i = 0; i < 4; ++i) {
        QPixmap picture = QPixmap::fromImage(strip.isNull() ? QImage() : strip.copy(i * 16, 0, 16, 16));
        // Light grey is the strip's background and becomes transparent through the mask.
        if (!picture.isNull()) picture.setMask(picture.createMaskFromColor(QColor(192, 192, 192)));
        QAction* action = m_toolBar->addAction(QIcon(picture), tips[i] ? Text("CPaperLibDlg", tips[i]) : QString());
        action->setData(commands[i]);
        // The score action has no tip key, so its text and tooltip stay empty.
        if (!tips[i]) action->setToolTip({});
        connect(action, &QAction::triggered, this, [this, command = commands[i]] {
            if (command == ID_PAPER_REMOVE) OnRemove();
            else if (command == ID_PAPER_UP) OnMove(true);
            else if (command == ID_PAPER_DOWN) OnMove(false);
            else OnSetScore();
        });
    }
    right->addWidget(m_toolBar);
    // Several questions at once (Ctrl and Shift clicks) take one score.
    m_paperTree = new CTreeCtrlEx(this);
    m_paperTree->setHeaderHidden(true);
    right->addWidget(m_paperTree);
    auto* paperButtons = new QGridLayout;
    // Each button's key gives both its caption and its object name, and the member pointer its
    // handler, so a new button needs one line here.
    const std::pair<const char*, void (CPaperLibDlg::*)()> buttons[] = {
        {"IDC_PAPER_ADD", &CPaperLibDlg::OnNewPaper}, {"IDC_PAPER_REN", &CPaperLibDlg::OnRename},
        {"IDC_PAPER_DEL", &CPaperLibDlg::OnDelete},   {"IDC_PAPER_SAVE", &CPaperLibDlg::OnSave},
        {"IDC_PAPER_OUTPUT", &CPaperLibDlg::OnExport}, {"IDC_PAPER_INPUT", &CPaperLibDlg::OnImport}};
    int at = 0;
    for (const auto& [key, handler] : buttons) {
        auto* button = new QPushButton(Text("CPaperLibDlg", key), this);
        button->setObjectName(key);
        // The handler is copied in the capture list because a structured binding could not
        // portably be captured by its bare name.
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
        // Three buttons to a row: the fifth, at 4, lands in row 1, column 1.
        paperButtons->addWidget(button, at / 3, at % 3);
        ++at;
    }
    right->addLayout(paperButtons);
    sides->addLayout(right, 1);
    outer->addLayout(sides, 1);

    auto* texts = new QGridLayout;
    m_label = new QLabel(this);
    m_question = new QPlainTextEdit(this);
    m_question->setReadOnly(true);
    m_question->setMaximumHeight(90);
    m_answer = new QPlainTextEdit(this);
    m_answer->setReadOnly(true);
    m_answer->setMaximumHeight(50);
    m_scoreLine = new QLabel(this);
    texts->addWidget(m_label, 0, 0, 1, 2);
    texts->addWidget(m_question, 1, 0, 1, 2);
    texts->addWidget(new QLabel(Text("CPaperLibDlg", "IDC_ANSWER"), this), 2, 0);
    texts->addWidget(m_answer, 2, 1);
    texts->addWidget(m_scoreLine, 3, 0, 1, 2);
    outer->addLayout(texts);
    auto* close = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    close->setObjectName("IDOK");
    connect(close, &QPushButton::clicked, this, &CPaperLibDlg::accept);
    outer->addWidget(close, 0, Qt::AlignRight);
    m_picture = new QLabel(this);
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    outer->addWidget(m_picture);

    connect(m_copy, &QPushButton::clicked, this, &CPaperLibDlg::OnCopyToPaper);
    // The index is the library's position in Libraries(), since the box is filled in that order.
    connect(m_libraryBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling) return;
        m_library.SelectLibrary(index);
        FillLibraryTree();
    });
    connect(m_paperBox, &QComboBox::currentIndexChanged, this, &CPaperLibDlg::OnPaperBoxChanged);
    connect(m_libraryTree, &QTreeWidget::currentItemChanged, this, [this] { OnLibrarySelected(); });
    connect(m_paperTree, &QTreeWidget::currentItemChanged, this, [this] { OnPaperSelected(); });

    // The exam libraries' band along the top: the program's icon, title and caption empty at first.
    m_banner = new CKCSideBannerWnd;
    m_banner->SetTitle({});
    m_banner->SetCaption({});
    m_banner->SetColBkg(kt::ButtonFaceColor());
    m_banner->SetColBkg2(kt::RGB(58, 110, 216));
    m_banner->SetColEdge(kt::RGB(0, 0, 0));
    m_banner->SetIcon(kt::LoadIconResource(kMainIcon), CKCSideBannerWnd::IconEnd | CKCSideBannerWnd::IconCentre);
    m_banner->Attach(this, CKCSideBannerWnd::Top, 0xFFF0);

    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
    // The flag keeps that from selecting a library or paper while the boxes are still being
    // filled.
    m_filling = true;
    // If opening fails, the boxes stay empty and the trees below still get their type nodes.
    if (m_library.Open()) {
        for (const auto& library : m_library.Libraries()) m_libraryBox->addItem(kt::FromCp936(library.name));
        for (const std::string& paper : m_library.Papers()) m_paperBox->addItem(kt::FromCp936(paper));
        if (!m_library.Papers().empty()) m_banner->SetTitle(kt::FromCp936(m_library.Papers().front()));
    }
    m_filling = false;
    // Both trees are filled by hand, because the signals that would have done it were held back.
    FillLibraryTree();
    FillPaperTree();
    resize(760, 620);
}

CPaperLibDlg::~CPaperLibDlg() = default;

// Shows the language text for a message key the library returned. Two keys are special:
// MSG_FAILSAVE has a place for the path that failed, and MSG_BADNAME is taken from another
// section.
void CPaperLibDlg::Tell(const std::string& key, unsigned icon) {
    std::string text = Lib(key);
    if (key == "MSG_FAILSAVE") text = kt::FormatText(text, {m_library.FailedPath()});
    if (key == "MSG_BADNAME") text = ServerText("ExamLibMSG", "MSG_BADNAME");
    kt::MessageBox(text, {}, icon);
}

// A total of 12.5 over 3 questions gives the label followed by "12.5 / 3". The size is cast to int
// to match %d.
std::string CPaperLibDlg::TotalText() const {
    return kt::FormatText("%s%.1lf / %d", {Lib("total"), m_library.Total(), int(m_library.Paper().size())});
}

void CPaperLibDlg::FillLibraryTree() {
    m_libraryTree->clear();
    // The pointer leads into the question list of the library shown before, which may be gone by
    // now. It is dropped and the copy button disabled until a question is picked again.
    m_libraryQuestion = nullptr;
    m_copy->setEnabled(false);
    for (int t = 0; t < m_library.TypeCount(); ++t) {
        auto* node = new QTreeWidgetItem(m_libraryTree, {kt::FromCp936(TypeName(t))});
        node->setIcon(0, TreeIcon(150));
        node->setData(0, kDataRole, t);
        const QuestionList& list = m_library.LibraryQuestions(t);
        for (size_t i = 0; i < list.size(); ++i) {
            // A question without a mark would be a blank line in the tree, so it takes its type's
            // name.
            const std::string text = list[i]->m_pMark ? *list[i]->m_pMark : TypeName(t);
            auto* item = new QTreeWidgetItem(node, {kt::FromCp936(text)});
            item->setIcon(0, TreeIcon(151));
            // Type and position share one number: the third question of type 2 is 3 * 100000 + 2 =
            // 300002. The type is raised by one so that questions of type 0 start at 100000, clear
            // of the type nodes' small numbers. Positions must stay below 100000.
            item->setData(0, kDataRole, (t + 1) * 100000 + int(i));
        }
    }
}

// Rebuilds the paper tree and selects the question at selectIndex, an index in the whole paper and
// not within its type. With -1, or an index that gets no item, nothing is selected and the total
// is shown.
void CPaperLibDlg::FillPaperTree(int selectIndex) {
    // Clearing the tree can change its current item, and OnPaperSelected would then decode stale
    // indexes; the flag silences it during the rebuild.
    m_filling = true;
    m_paperTree->clear();
    std::vector<QTreeWidgetItem*> nodes;
    for (int t = 0; t < m_library.TypeCount(); ++t) {
        auto* node = new QTreeWidgetItem(m_paperTree, {kt::FromCp936(TypeName(t))});
        node->setIcon(0, TreeIcon(150));
        node->setData(0, kDataRole, t);
        nodes.push_back(node);
    }
    QTreeWidgetItem* selected = nullptr;
    const QuestionList& paper = m_library.Paper();
    for (size_t i = 0; i < paper.size(); ++i) {
        const int type = paper[i]->m_nType;
        // A question whose type has no node gets no item but remains in the paper and in its
        // question count, so the tree can show fewer questions than the total line says.
        if (type < 0 || type >= int(nodes.size())) continue;
        auto* item = new QTreeWidgetItem(nodes[size_t(type)], {Opt(paper[i]->m_pMark)});
        item->setIcon(0, TreeIcon(151));
        // The stored index is the place in the whole paper, so questions under one node can have
        // gaps: types 0, 1, 0 put indexes 0 and 2 under type 0.
        item->setData(0, kDataRole, kQuestionBase + int(i));
        if (int(i) == selectIndex) selected = item;
    }
    m_paperTree->expandAll();
    // The flag must be down before the item is made current, since OnPaperSelected then fills in
    // the texts, score and picture.
    m_filling = false;
    if (selected) {
        m_paperTree->setCurrentItem(selected);
    } else {
        ClearQuestion();
        m_scoreLine->setText(kt::FromCp936(TotalText()));
    }
}

// Leaves the score line alone; callers follow with the paper's total, which still applies when no
// question is shown.
void CPaperLibDlg::ClearQuestion() {
    m_label->clear();
    m_question->clear();
    m_answer->clear();
    m_picture->hide();
    m_picture->clear();
}

void CPaperLibDlg::ShowPicture(const CEkcncQElem* question) {
    // The pixmap stays null when there is no question, no bytes or no readable image, so one test
    // covers all three.
    QPixmap picture;
    if (question && !question->m_pPicture.empty())
        picture.loadFromData(question->m_pPicture.data(), uint(question->m_pPicture.size()));
    if (picture.isNull()) {
        // Bytes that are no picture show the question without one.
        m_picture->hide();
        m_picture->clear();
        return;
    }
    // Fits the picture into label width by 300 without distorting it: 600 x 600 in a label 700
    // wide becomes 300 x 300. Smaller pictures are enlarged the same way.
    m_picture->setPixmap(picture.scaled(m_picture->width(), kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->show();
}

// The question must not be null, as it is read before ShowPicture makes its own check. A paper
// question shows its score followed by the paper's total, a library question just its score.
void CPaperLibDlg::ShowQuestion(const CEkcncQElem* question, bool inPaper) {
    m_label->setText(kt::FromCp936(Lib("title")) + Opt(question->m_pMark));
    m_question->setPlainText(Opt(question->m_pQuestion));
    m_answer->setPlainText(Opt(question->m_pAnswer));
    if (inPaper)
        m_scoreLine->setText(kt::FromCp936(kt::FormatText("%s%.1lf    ", {Lib("scale"), question->m_dScore}) + TotalText()));
    else
        m_scoreLine->setText(kt::FromCp936(kt::FormatText("%s %.1lf", {Lib("scale"), question->m_dScore})));
    ShowPicture(question);
}

void CPaperLibDlg::OnLibrarySelected() {
    QTreeWidgetItem* item = m_libraryTree->currentItem();
    // Cleared before anything else, so each early return leaves nothing to copy.
    m_libraryQuestion = nullptr;
    if (!item) return;
    const int data = item->data(0, kDataRole).toInt();
    // Small numbers are type nodes, since question numbers start at 100000. A type node puts the
    // library's comment on that type into the band, or the type's name when there is none.
    if (data <= 10) {
        const std::string comment = m_library.TypeComment(data);
        m_banner->SetTitle(kt::FromCp936(comment.empty() ? TypeName(data) : comment));
        m_copy->setEnabled(false);
        m_picture->hide();
        return;
    }
    // Undoes the encoding: 300002 gives type 3 - 1 = 2 and position 2. The bounds are checked
    // before the list is indexed.
    const int type = data / 100000 - 1, position = data % 100000;
    if (type < 0 || type >= m_library.TypeCount() || position >= int(m_library.LibraryQuestions(type).size())) return;
    m_copy->setEnabled(true);
    // A borrowed pointer: the library's list owns the question, so it is good until that list is
    // replaced, which is why FillLibraryTree resets it.
    m_libraryQuestion = m_library.LibraryQuestions(type)[size_t(position)].get();
    ShowQuestion(m_libraryQuestion, false);
}

void CPaperLibDlg::OnPaperSelected() {
    if (m_filling) return;
    QTreeWidgetItem* item = m_paperTree->currentItem();
    // With no current item the number is -1, which falls below kQuestionBase and is handled like a
    // type node.
    const int data = item ? item->data(0, kDataRole).toInt() : -1;
    if (data < kQuestionBase) {
        ClearQuestion();
        m_scoreLine->setText(kt::FromCp936(TotalText()));
        return;
    }
    // The index is used without a range check. This holds because handlers that add, remove or
    // move questions refill the tree afterwards.
    ShowQuestion(m_library.Paper()[size_t(data - kQuestionBase)].get(), true);
}

void CPaperLibDlg::OnPaperBoxChanged(int index) {
    if (m_filling) return;
    // When the library refuses the change, the box already shows the new entry, so it is set back
    // to the paper that is still current. The flag keeps that step from calling this handler
    // again.
    if (const std::string message = m_library.SelectPaper(index); !message.empty()) {
        Tell(message, kt::MB_ICONERROR);
        m_filling = true;
        m_paperBox->setCurrentIndex(m_library.CurrentPaper());
        m_filling = false;
        return;
    }
    if (m_library.CurrentPaper() < 0) m_banner->SetTitle({});
    FillPaperTree();
}

std::vector<int> CPaperLibDlg::SelectedPaperIndexes() const {
    std::vector<int> indexes;
    for (QTreeWidgetItem* item : m_paperTree->selectedItems()) {
        // Type nodes can be part of a multiple selection and are left out.
        const int data = item->data(0, kDataRole).toInt();
        if (data >= kQuestionBase) indexes.push_back(data - kQuestionBase);
    }
    // The tree reports its selection in no promised order. Sorting makes the first index the
    // earliest question in the paper, whose score OnSetScore offers as the start value.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void CPaperLibDlg::OnCopyToPaper() {
    if (!m_libraryQuestion) return;
    if (const std::string message = m_library.CopyToPaper(*m_libraryQuestion); !message.empty()) {
        Tell(message);
        return;
    }
    // The copied question is taken to be the paper's last, so it becomes the selected one.
    FillPaperTree(int(m_library.Paper().size()) - 1);
}

void CPaperLibDlg::OnRemove() {
    QTreeWidgetItem* item = m_paperTree->currentItem();
    const int data = item ? item->data(0, kDataRole).toInt() : -1;
    if (data < kQuestionBase) return;
    const int index = data - kQuestionBase;
    m_library.Remove(index);
    // The next question moves into the removed one's place and gets selected. Removing index 2 of
    // three leaves size 2, so min(2, 1) selects 1; an emptied paper gives -1 and no selection.
    FillPaperTree(std::min(index, int(m_library.Paper().size()) - 1));
}

void CPaperLibDlg::OnMove(bool up) {
    QTreeWidgetItem* item = m_paperTree->currentItem();
    const int data = item ? item->data(0, kDataRole).toInt() : -1;
    if (data < kQuestionBase) return;
    const int index = data - kQuestionBase;
    // Questions move among those of their own type, so the type is needed below to find the new
    // place.
    const int32_t type = m_library.Paper()[size_t(index)]->m_nType;
    if (!m_library.Move(index, up)) return;
    // The moved question is now at the place of the sibling it swapped with.
    const QuestionList& paper = m_library.Paper();
    int moved = index;
    // Walks in the direction of the move to the nearest question of the same type. With types 0,
    // 1, 0 and index 2 moved up, index 1 is passed over and 0 is the new place.
    for (int i = index + (up ? -1 : 1); i >= 0 && i < int(paper.size()); i += up ? -1 : 1)
        if (paper[size_t(i)]->m_nType == type) {
            moved = i;
            break;
        }
    FillPaperTree(moved);
}

void CPaperLibDlg::OnSetScore() {
    QTreeWidgetItem* current = m_paperTree->currentItem();
    const QList<QTreeWidgetItem*> selected = m_paperTree->selectedItems();
    if (!current) return;
    const int data = current->data(0, kDataRole).toInt();
    const QuestionList& paper = m_library.Paper();
    // A type node on its own means the whole type. Once more than one item is selected, the other
    // branch scores exactly the selected questions, even if the current item is a type node.
    if (data < kQuestionBase && selected.size() <= 1) {
        // A type node's number is the type itself. The first question of that type supplies the
        // start value, and a type without questions opens no prompt.
        const auto first = std::find_if(paper.begin(), paper.end(), [&](const auto& q) { return q->m_nType == data; });
        if (first == paper.end()) return;
        CPaperQlemSetDlg dialog({}, (*first)->m_dScore, this);
        if (dialog.exec() != QDialog::Accepted) return;
        m_library.SetTypeScore(data, dialog.Score());
    } else {
        const std::vector<int> indexes = SelectedPaperIndexes();
        if (indexes.empty()) return;
        CPaperQlemSetDlg dialog({}, paper[size_t(indexes.front())]->m_dScore, this);
        if (dialog.exec() != QDialog::Accepted) return;
        m_library.SetScore(indexes, dialog.Score());
    }
    // Scores are not part of the tree's texts, so no refill is needed; the line shows the paper's
    // new total.
    m_scoreLine->setText(kt::FromCp936(TotalText()));
}

void CPaperLibDlg::OnNewPaper() {
    // The current paper is saved before another takes its place, and a failed save stops here, so
    // its changes are not left behind.
    if (const std::string message = m_library.SavePaper(); !message.empty()) {
        Tell(message, kt::MB_ICONERROR);
        return;
    }
    CNewPaperDlg dialog(m_examFolder, m_language, m_library.TypeCount(), m_library.Papers(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.PaperName().empty()) return;
    // TakePool moves the drawn questions out of the dialog, so it can be called once.
    if (const std::string message = m_library.NewPaper(dialog.PaperName(), dialog.TakePool()); !message.empty()) {
        Tell(message, kt::MB_ICONERROR);
        return;
    }
    m_filling = true;
    // The box grows when the library's list did. If the name belonged to a paper already listed,
    // the counts are equal and its entry is selected without a second one being added.
    if (m_paperBox->count() < int(m_library.Papers().size()))
        m_paperBox->addItem(kt::FromCp936(m_library.Papers().back()));
    m_paperBox->setCurrentIndex(m_library.CurrentPaper());
    m_filling = false;
    FillPaperTree();
}

void CPaperLibDlg::OnRename() {
    if (m_library.CurrentPaper() < 0 || m_library.CurrentPaperPath().empty()) {
        Tell("MSG_TPNOEXIST");
        return;
    }
    CNewLibDlg dialog(Lib("OpenDlg"), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The name is passed on as typed; the library judges it and answers with a message key, empty
    // for success.
    if (const std::string message = m_library.Rename(dialog.Name()); !message.empty()) {
        Tell(message, kt::MB_ICONWARNING);
        return;
    }
    m_filling = true;
    // The box position equals the paper's index in Papers(), so the text is replaced in place. It
    // is read back from the library, not from the dialog.
    m_paperBox->setItemText(m_library.CurrentPaper(), kt::FromCp936(m_library.Papers()[size_t(m_library.CurrentPaper())]));
    m_filling = false;
}

void CPaperLibDlg::OnDelete() {
    // Kept from before the deletion, because CurrentPaper() may name another paper afterwards
    // while the box entry to remove is still the old one.
    const int current = m_library.CurrentPaper();
    if (current < 0) return;
    const std::string question = Lib("MSG_DELLIB1") + " " + m_library.Papers()[size_t(current)] + " " + Lib("MSG_DELLIB2") + "?";
    if (kt::MessageBox(question, {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
    if (const std::string message = m_library.Delete(); !message.empty()) {
        Tell(message, kt::MB_ICONERROR);
        return;
    }
    // Removing the current entry makes the box choose another and signal it; the flag leaves that
    // choice to the library.
    m_filling = true;
    m_paperBox->removeItem(current);
    m_paperBox->setCurrentIndex(m_library.CurrentPaper());
    m_filling = false;
    if (m_library.CurrentPaper() < 0) m_banner->SetTitle({});
    FillPaperTree();
}

void CPaperLibDlg::OnExport() {
    const QString filter = kt::FromCp936(kt::FormatText("%s (*.pap)", {ServerText("ExamLibMSG", "OpenPPDlg")}));
    QString path = QFileDialog::getSaveFileName(this, {}, {}, filter);
    if (path.isEmpty()) return;
    // Not every save dialog adds the suffix: "test" becomes "test.pap", while "TEST.PAP" is kept
    // because case is ignored.
    if (!path.endsWith(".pap", Qt::CaseInsensitive)) path += ".pap";
    // The path leaves Qt in the local 8-bit encoding. On failure, Tell adds the path the library
    // recorded.
    if (!m_library.Export(path.toLocal8Bit().toStdString())) Tell("MSG_FAILSAVE", kt::MB_ICONERROR);
}

void CPaperLibDlg::OnImport() {
    const QString filter = kt::FromCp936(kt::FormatText("%s (*.pap)", {ServerText("ExamLibMSG", "OpenPPDlg")}));
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, filter);
    if (path.isEmpty()) return;
    if (const std::string message = m_library.Import(path.toLocal8Bit().toStdString()); !message.empty())
        Tell(message, kt::MB_ICONERROR);
    // Runs after a failure too, so the tree matches whatever the paper then holds.
    FillPaperTree();
}

void CPaperLibDlg::OnSave() {
    if (const std::string message = m_library.SavePaper(); !message.empty()) Tell(message, kt::MB_ICONERROR);
}

// The close button, Esc and the window's close box all end here, as reject forwards to it. The
// base accept, which really closes the dialog, is reached once the library has closed without a
// message.
void CPaperLibDlg::accept() {
    std::string message;
    if (!m_library.Close(message)) {
        Tell(message, kt::MB_ICONERROR);
        return;
    }
    QDialog::accept();
}
