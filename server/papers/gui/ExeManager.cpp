// The exercise editor and its add dialog.
#include "server/papers/gui/ExeManager.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/papers/QuestionFiles.h"
#include "server/papers/gui/PaperDialogs.h"
#include "state/PictureFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

// Captions of the editor and of the add dialog are looked up under these two section names; Msg
// reads the shared messages from ExamLibMSG instead.
constexpr const char* kSection = "CExeManager";
constexpr const char* kAddSection = "CEXEADDDLG";
constexpr int kPictureHeight = 300;

// Server texts and exercise texts are CP936, Qt widgets take QString. Text converts for a widget,
// Msg stays CP936 because kt::MessageBox takes it so, and Cp converts what the teacher typed
// before it is stored.
QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Msg(const std::string& key) { return ServerText("ExamLibMSG", key); }
std::string Cp(const QString& text) { return kt::ToCp936(text); }

QString LibFilter() { return kt::FromCp936(Msg("OpenDlg")) + " (*.lib)"; }

// Fits the picture into width x 300 and keeps its proportions, so just one side need reach its
// limit: with width 548, a 1200 x 900 picture becomes 400 x 300 and a 1600 x 400 one becomes 548 x
// 137.
QPixmap Scaled(const QPixmap& picture, int width) {
    return picture.scaled(width, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The add dialog.

CEXEADDDLG::CEXEADDDLG(QWidget* parent) : QDialog(parent), m_chooser(ChooseLibraryFile) {
    setWindowTitle(Text(kAddSection, "TITLE"));
    auto* outer = new QVBoxLayout(this);
    QLabel* banner = MakeLibraryBanner(this);
    banner->setText(Text(kAddSection, "BANNERTITLE"));
    outer->addWidget(banner);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Text(kAddSection, "IDC_EXEADD_TITLE"), this), 0, 0);
    m_label = new QLineEdit(this);
    grid->addWidget(m_label, 0, 1);
    m_picButton = new QPushButton(kt::FromCp936(Msg("LOADPIC")), this);
    grid->addWidget(m_picButton, 0, 2);
    m_question = new QPlainTextEdit(this);
    grid->addWidget(m_question, 1, 1, 1, 2);
    grid->addWidget(new QLabel(Text(kAddSection, "IDC_EXEADD_ANSWER"), this), 2, 0);
    m_answer = new QPlainTextEdit(this);
    grid->addWidget(m_answer, 2, 1, 1, 2);
    outer->addLayout(grid);
    m_picture = new QLabel(this);
    // The height is fixed, but a hidden label takes no room in the layout, so the dialog stays
    // small until OnPicture shows a picture.
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    outer->addWidget(m_picture);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    auto* cancel = new QPushButton(Text("GENERALMSG", "IDCANCEL"), this);
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_picButton, &QPushButton::clicked, this, [this] { OnPicture(); });
    resize(560, 420);
}

// One button both loads and removes; m_strPicturePath decides which. While it holds a path the
// click removes the picture, otherwise it asks for a file. The button text must change together
// with the path.
void CEXEADDDLG::OnPicture() {
    if (!m_strPicturePath.empty()) {
        m_picture->clear();
        m_picture->hide();
        m_strPicturePath.clear();
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
        // Hiding the label alone would leave its space in the window; this shrinks the dialog to
        // what its layout now needs.
        adjustSize();
        return;
    }
    const std::string path = m_chooser(this, PictureFileFilter(), false);
    if (path.empty()) return;
    QPixmap picture;
    // The path is kept only after Qt could decode the file, so a cancelled choice or an unreadable
    // picture leaves the dialog as it was. Paths are in the local 8-bit encoding, not converted
    // through the CP936 helpers.
    if (!picture.load(QString::fromLocal8Bit(path.c_str()))) return;
    m_strPicturePath = path;
    m_picture->setPixmap(Scaled(picture, width() - 12));
    m_picture->show();
    m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
}

// Copies the fields to the members that OnAddExercise reads once the dialog has closed. A missing
// field keeps the dialog open with the typed text intact.
void CEXEADDDLG::accept() {
    m_strLabel = Cp(m_label->text());
    m_strQuestion = Cp(m_question->toPlainText());
    m_strAnswer = Cp(m_answer->toPlainText());
    // Tested in the order label, question, answer, and just the first gap is told: with label and
    // answer both empty the message is IDNULL. Blanks count as text.
    const char* missing = m_strLabel.empty() ? "IDNULL" : m_strQuestion.empty() ? "QNULL" : m_strAnswer.empty() ? "ANSNULL" : nullptr;
    if (missing) {
        kt::MessageBox(Msg(missing));
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// The editor.

CExeManager::CExeManager(CServerDoc& document, bool oem, QWidget* parent)
    : QDialog(parent), m_document(document), m_library(GetExerciseFolder()), m_chooser(ChooseLibraryFile) {
    setObjectName("exerciseManager");
    // The dialogs that need a person are called through replaceable functions. The add runner gets
    // a dialog owned by OnAddExercise, so its fields can still be read after exec has returned.
    m_addRunner = [](CEXEADDDLG& dialog) { return dialog.exec() == QDialog::Accepted; };
    // A cancelled dialog and an empty name both come back as "", which the callers take as "do
    // nothing".
    m_nameRunner = [this](const std::string& caption) {
        CNewLibDlg dialog(caption, this);
        return dialog.exec() == QDialog::Accepted ? dialog.Name() : std::string();
    };
    // The result tells only whether the choice was confirmed; the names themselves reach Send
    // through the global g_SelectedUserNames.
    m_selector = [](QWidget* owner) {
        CSelectStudentDlg dialog(owner);
        return dialog.exec() == QDialog::Accepted;
    };
    setWindowTitle(Text(kSection, "TITLE"));
    auto* outer = new QVBoxLayout(this);
    m_banner = MakeLibraryBanner(this);
    outer->addWidget(m_banner);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_libBox = new QComboBox(this);
    m_libBox->setEditable(true);
    // Typed text must not become an entry: positions in the box are used directly as library
    // indexes by SelectLibrary.
    m_libBox->setInsertPolicy(QComboBox::NoInsert);
    left->addWidget(m_libBox);
    m_list = new QListWidget(this);
    left->addWidget(m_list, 1);
    auto* libButtons = new QGridLayout;
    // The order of these keys fixes what lib[0] to lib[4] mean in the connections further down;
    // change both together.
    const char* libKeys[] = {"IDC_EXE_ADD_LIB", "IDC_EXE_REN", "IDC_EXE_DEL", "IDC_EXE_OUTPUT", "IDC_EXE_INPUT"};
    QPushButton* lib[5];
    for (int i = 0; i < 5; ++i) {
        lib[i] = new QPushButton(Text(kSection, libKeys[i]), this);
        // Three buttons to a row: i = 2 goes to row 0, column 2, and i = 3 starts row 1 at column
        // 0.
        libButtons->addWidget(lib[i], i / 3, i % 3);
    }
    left->addLayout(libButtons);
    body->addLayout(left, 2);

    auto* right = new QGridLayout;
    m_labelCaption = new QLabel(Text(kSection, "IDC_EXE_TITLE"), this);
    right->addWidget(m_labelCaption, 0, 0);
    m_label = new QLineEdit(this);
    right->addWidget(m_label, 0, 1);
    m_picButton = new QPushButton(kt::FromCp936(Msg("LOADPIC")), this);
    right->addWidget(m_picButton, 0, 2);
    m_question = new QPlainTextEdit(this);
    right->addWidget(m_question, 1, 0, 1, 3);
    m_answerCaption = new QLabel(Text(kSection, "IDC_EXE_ANSWER"), this);
    right->addWidget(m_answerCaption, 2, 0);
    m_answer = new QPlainTextEdit(this);
    right->addWidget(m_answer, 3, 0, 1, 3);
    m_defaultPicture = new QLabel(this);
    m_defaultPicture->setAlignment(Qt::AlignCenter);
    // Lies over the same grid cells as all the edit fields. ShowFields makes either the fields or
    // this picture visible, so they do not overlap on screen.
    right->addWidget(m_defaultPicture, 0, 0, 4, 3);
    body->addLayout(right, 3);
    outer->addLayout(body, 1);

    m_picture = new QLabel(this);
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    outer->addWidget(m_picture);

    auto* bottom = new QHBoxLayout;
    auto* send = new QPushButton(Text(kSection, "IDC_EXE_UPLOAD"), this);
    auto* sendAnswer = new QPushButton(Text(kSection, "IDC_ANS_SEND"), this);
    m_delete = new QPushButton(Text(kSection, "IDC_EXEELEM_DEL"), this);
    // Enabled by ShowExercise and disabled again by SelectLibrary, since a freshly listed library
    // has no exercise chosen.
    m_delete->setEnabled(false);
    auto* add = new QPushButton(Text(kSection, "IDC_EXEELEM_ADD"), this);
    auto* store = new QPushButton(Text(kSection, "IDC_EXE_SAVE"), this);
    auto* exit = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    exit->setDefault(true);
    for (QPushButton* button : {send, sendAnswer}) bottom->addWidget(button);
    bottom->addStretch();
    for (QPushButton* button : {m_delete, add, store, exit}) bottom->addWidget(button);
    outer->addLayout(bottom);

    connect(send, &QPushButton::clicked, this, [this] { OnSendExercise(); });
    connect(sendAnswer, &QPushButton::clicked, this, [this] { OnSendAnswer(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteExercise(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAddExercise(); });
    connect(store, &QPushButton::clicked, this, [this] { OnSaveExercise(); });
    connect(lib[0], &QPushButton::clicked, this, [this] { OnAddLibrary(); });
    connect(lib[1], &QPushButton::clicked, this, [this] { OnRenameLibrary(); });
    connect(lib[2], &QPushButton::clicked, this, [this] { OnDeleteLibrary(); });
    connect(lib[3], &QPushButton::clicked, this, [this] { OnExportLibrary(); });
    connect(lib[4], &QPushButton::clicked, this, [this] { OnImportLibrary(); });
    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_picButton, &QPushButton::clicked, this, [this] { OnPicture(); });
    // Rebuilding the list or taking out a row also emits this signal; m_filling keeps ShowExercise
    // from running while list and library are out of step.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling) ShowExercise();
    });
    connect(m_libBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the box in code must not save or switch libraries, and index -1 only means that
        // nothing is selected.
        if (m_filling || index < 0) return;
        // Changes belong to the library still open, so they are written before SelectLibrary moves
        // to another one.
        if (!SaveFiles()) {
            FillLibraryBox();  // stays on the library whose files could not be written
            return;
        }
        SelectLibrary(index);
    });

    QPixmap standard(QString::fromLocal8Bit((GetExerciseFolder() + (oem ? "/default_oem.jpg" : "/default.jpg")).c_str()));
    if (!standard.isNull()) m_defaultPicture->setPixmap(standard.scaled(420, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Order matters: Open gives the library its names and current index, the box is filled from
    // them, and SelectLibrary then builds the list. As the index passed is already the current
    // one, no Select call is made.
    m_library.Open();
    FillLibraryBox();
    SelectLibrary(m_library.Current());
    resize(860, 560);
}

void CExeManager::FillLibraryBox() {
    // clear, addItem and setCurrentIndex each can emit currentIndexChanged, whose handler would
    // save the files and switch libraries. With no current library the index is negative and the
    // box shows no selection.
    m_filling = true;
    m_libBox->clear();
    for (const std::string& name : m_library.Names()) m_libBox->addItem(kt::FromCp936(name));
    m_libBox->setCurrentIndex(m_library.Current());
    m_filling = false;
}

void CExeManager::ShowFields(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelCaption, m_label, m_picButton, m_question, m_answerCaption, m_answer})
        w->setVisible(shown);
    m_defaultPicture->setVisible(!shown);
    // The exercise picture goes with the fields. When the fields are shown nothing is done about
    // it here, because ShowExercise decides that from the exercise itself.
    if (!shown) {
        HidePicture();
    }
}

void CExeManager::ShowPicture(const QPixmap& picture) {
    // The dialog grows by the picture's height rather than squeezing the list.
    if (m_picture->isHidden() && isVisible()) {
        // Remembered only on the change from hidden to shown, so replacing one picture with
        // another does not grow the dialog twice. A dialog 560 high becomes 560 + 300 + 6 = 866,
        // and HidePicture brings it back to 560. Before the dialog is on screen nothing is
        // resized.
        m_heightWithoutPicture = height();
        resize(width(), height() + kPictureHeight + 6);
    }
    m_picture->setPixmap(Scaled(picture, width() - 12));
    m_picture->show();
}

void CExeManager::HidePicture() {
    m_picture->clear();
    // Must be tested before hide(): a second call finds the label hidden and leaves the height
    // alone. The current width is kept, while the height returns to the remembered one.
    if (!m_picture->isHidden() && m_heightWithoutPicture > 0) resize(width(), m_heightWithoutPicture);
    m_picture->hide();
}

// Makes the library current if it is not yet, then resets the whole view: list, banner, current
// exercise and picture state. Called with the index already current it just rebuilds the view,
// which is how the add, rename, delete and import steps use it. It saves nothing, so callers do
// that first where changes must survive.
void CExeManager::SelectLibrary(int index) {
    if (index != m_library.Current()) m_library.Select(index);
    m_filling = true;
    m_list->clear();
    // Exercises are kept under type 0, and a library without types has no such list to read.
    // Titles are added in list order, so a row number is also the position in Exercises(0).
    if (m_library.Current() >= 0 && m_library.TypeCount() > 0)
        for (const auto& exercise : m_library.Exercises(0)) m_list->addItem(kt::FromCp936(exercise->GetTitle()));
    m_list->setCurrentRow(-1);
    m_filling = false;
    m_banner->setText(m_library.Current() >= 0 ? kt::FromCp936(m_library.Names()[size_t(m_library.Current())]) : QString());
    m_delete->setEnabled(false);
    // m_pCurExe is a plain pointer into the library's lists and must not be kept once the library
    // has been changed or read again.
    m_pCurExe = nullptr;
    m_strPicture.clear();
    ShowFields(false);
}

void CExeManager::ShowExercise() {
    m_delete->setEnabled(true);
    const int row = m_list->currentRow();
    if (row < 0 || m_library.TypeCount() == 0 || row >= int(m_library.Exercises(0).size())) {
        ShowFields(false);
        return;
    }
    // Borrowed, not owned: the list holds the exercise, so whatever erases it must drop this
    // pointer too.
    m_pCurExe = m_library.Exercises(0)[size_t(row)].get();
    ShowFields(true);
    m_label->setText(kt::FromCp936(m_pCurExe->GetTitle()));
    m_question->setPlainText(kt::FromCp936(m_pCurExe->GetText()));
    m_answer->setPlainText(kt::FromCp936(m_pCurExe->GetText3()));
    QPixmap picture;
    const auto& bytes = m_pCurExe->GetPicture();
    if (!bytes.empty() && picture.loadFromData(bytes.data(), uint(bytes.size()))) {
        // "tmp" is no path: it marks a picture already held by the exercise. Empty means no
        // picture, and any other value is the file chosen in OnPicture.
        m_strPicture = "tmp";
        ShowPicture(picture);
        m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
    } else {
        m_strPicture.clear();
        HidePicture();
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
    }
}

// Unlike the text fields, which wait for OnSaveExercise, a picture is put into the exercise or
// taken out of it at once, and m_changed is set here.
void CExeManager::OnPicture() {
    if (!m_pCurExe) return;
    if (!m_strPicture.empty()) {
        if (kt::MessageBox(Msg("DELPIC"), {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
        HidePicture();
        m_strPicture.clear();
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
        // An empty path takes the picture out of the exercise.
        m_pCurExe->LoadPicture({});
        m_changed = true;
        return;
    }
    const std::string path = m_chooser(this, PictureFileFilter(), false);
    if (path.empty()) return;
    QPixmap picture;
    // Two checks: Qt must be able to show the file and the exercise must accept it. Members and
    // display change only after both have passed.
    if (!picture.load(QString::fromLocal8Bit(path.c_str()))) return;
    if (!m_pCurExe->LoadPicture(path)) return;
    m_strPicture = path;
    m_changed = true;
    ShowPicture(picture);
    m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
}

// Moves the texts from the fields into the exercise in memory; the files are written later by
// SaveFiles. Typing alone does not set m_changed, this step does.
void CExeManager::OnSaveExercise() {
    const int row = m_list->currentRow();
    if (row < 0) {
        kt::MessageBox(ServerText(kSection, "MSG_SELSAVE"));
        return;
    }
    if (!m_pCurExe) {
        kt::MessageBox(ServerText(kSection, "MSG_NOEXE"));
        return;
    }
    const std::string label = Cp(m_label->text()), text = Cp(m_question->toPlainText()), answer = Cp(m_answer->toPlainText());
    if (text.empty()) {
        kt::MessageBox(Msg("QNULL"));
        return;
    }
    if (answer.empty()) {
        kt::MessageBox(Msg("ANSNULL"));
        return;
    }
    // An empty label keeps the one there is.
    m_pCurExe->SetTexts(label, text, answer, 0.0);
    // Three cases: "tmp" skips loading because the exercise has its picture, a path is loaded from
    // the file, and an empty string leaves the exercise without one.
    if (m_strPicture != "tmp" && !m_pCurExe->LoadPicture(m_strPicture)) {
        kt::MessageBox("No Pic File!");
        return;
    }
    // The picture is now inside the exercise, so a second save does not need the chosen file any
    // more.
    if (!m_strPicture.empty()) m_strPicture = "tmp";
    m_changed = true;
    m_list->item(row)->setText(m_label->text());
}

void CExeManager::OnDeleteExercise() {
    if (m_library.Current() < 0) {
        kt::MessageBox(ServerText(kSection, "MSG_SELLIB"));
        return;
    }
    const int row = m_list->currentRow();
    if (row < 0 || m_library.TypeCount() == 0 || row >= int(m_library.Exercises(0).size())) {
        kt::MessageBox(ServerText(kSection, "MSG_DELQST"));
        return;
    }
    ExerciseList& list = m_library.Exercises(0);
    // Dropped before the erase, which destroys the exercise it points to.
    m_pCurExe = nullptr;
    list.erase(list.begin() + row);
    m_changed = true;
    // takeItem may move the current row and emit the row signal; the handler must not show an
    // exercise in the middle of the removal.
    m_filling = true;
    // takeItem hands the item to the caller, so it has to be deleted here.
    delete m_list->takeItem(row);
    // Of five rows, deleting row 2 makes the former row 3 current, as it has moved up to 2.
    // Deleting row 4 leaves four rows, 4 < 4 fails, and no row is current.
    m_list->setCurrentRow(row < m_list->count() ? row : -1);
    m_filling = false;
    // Nothing of the removed exercise stays on show.
    m_strPicture.clear();
    ShowFields(false);
}

void CExeManager::OnAddExercise() {
    CEXEADDDLG dialog(this);
    // Passes on the editor's own chooser, so a replaced one serves the add dialog as well.
    dialog.SetFileChooser(m_chooser);
    if (!m_addRunner(dialog)) return;
    // Two added within one second share the key.
    const std::string key = LocalSecondKey();
    auto exercise = std::make_unique<CEkcncExeElem>();
    // With no picture chosen the path is empty. A false result ends the add before anything has
    // reached the library; the unique_ptr frees the exercise.
    if (!exercise->LoadPicture(dialog.m_strPicturePath)) {
        kt::MessageBox(Msg("LOADFAIL"));
        return;
    }
    if (!exercise->Set(key, dialog.m_nType, dialog.m_strLabel, dialog.m_strQuestion, dialog.m_strAnswer, 0.0)) return;
    if (m_library.Current() < 0 || m_library.TypeCount() == 0) {
        kt::MessageBox(ServerText(kSection, "MSG_SELLIB"));
        return;
    }
    // Must come before the list item: setCurrentRow below runs ShowExercise, which looks the new
    // row up in Exercises(0). Both lists grow at the end, so rows and positions still match.
    m_library.Exercises(0).push_back(std::move(exercise));
    m_changed = true;
    m_list->addItem(kt::FromCp936(dialog.m_strLabel));
    m_list->setCurrentRow(m_list->count() - 1);
}

// Sends the current exercise as it is stored, not the text still in the fields. The type is only
// handed to SendToClients; the file is made the same way for each type.
void CExeManager::Send(int type) {
    // The selection is global, so names from an earlier send are cleared first. A cancelled dialog
    // or an empty selection then ends the send without a message.
    g_SelectedUserNames.clear();
    if (!m_selector(this) || g_SelectedUserNames.empty()) return;
    if (!m_pCurExe) {
        kt::MessageBox(Msg("MSG_SELFILE"));
        return;
    }
    std::string stamp, written, sendPath;
    // One stamp is used both for the working file and for its published copy.
    MakeTimeStampName(stamp);
    if (!WriteSingleExercise(*m_pCurExe, written, stamp)) return;
    // Students fetch a published copy; the working file goes at once.
    const bool published = PublishForDownload(GetExamFolder(), written, stamp, sendPath);
    std::error_code error;
    // Removed before the result is tested, so the working file goes even if publishing failed. The
    // error_code form does not throw, and a file that cannot be removed does not stop the send.
    std::filesystem::remove(written, error);
    if (!published) return;
    g_SendToAllUsers = false;
    m_document.SendToClients(sendPath, type);
}

void CExeManager::TellUnsaved() {
    kt::MessageBox(kt::FormatText(Msg("MSG_FAILSAVE"), {GetExerciseFolder()}), {}, kt::MB_ICONWARNING);
}

// Every step that would leave or reread the library goes on only if this returns true. After a
// failure m_changed keeps its value, so changes still count as unsaved and reject asks about them.
bool CExeManager::SaveFiles() {
    if (!m_library.Save()) {
        TellUnsaved();
        return false;
    }
    m_changed = false;
    return true;
}

void CExeManager::OnAddLibrary() {
    // The new library is shown at once: what was changed is saved first, or nothing is added.
    if (!SaveFiles()) return;
    const std::string name = m_nameRunner(Msg("ADDLIB"));
    if (name.empty()) return;
    // Needed only to name the folder when it could not be created.
    const std::string folder = GetExerciseFolder() + "/" + name;
    switch (m_library.Add(name)) {
    case CExerciseLibrary::Change::Done:
        // The box is refilled first because the names have changed; SelectLibrary then shows the
        // library that Add made current. The other results leave the view as it was.
        FillLibraryBox();
        SelectLibrary(m_library.Current());
        break;
    case CExerciseLibrary::Change::BadName: kt::MessageBox(Msg("MSG_BADNAME"), {}, kt::MB_ICONWARNING); break;
    case CExerciseLibrary::Change::NameTaken: kt::MessageBox(Msg("DIRFAIL"), Msg("OpenDlg"), kt::MB_ICONWARNING); break;
    case CExerciseLibrary::Change::NotCreated: kt::MessageBox(Msg("ADDLIBFAIL"), folder, kt::MB_ICONWARNING); break;
    }
}

void CExeManager::OnRenameLibrary() {
    if (m_library.Current() < 0) {
        kt::MessageBox(Msg("RENAMEFAIL"), Msg("RENAME"), kt::MB_ICONWARNING);
        return;
    }
    // The rename reads the library again: what was changed is saved first, or nothing is renamed.
    if (!SaveFiles()) return;
    const std::string name = m_nameRunner(ServerText(kSection, "RENAME"));
    if (name.empty()) return;
    switch (m_library.Rename(name)) {
    case CExerciseLibrary::Change::Done:
        // SaveFiles has just written everything and the library was read again, so nothing is
        // pending.
        m_changed = false;
        FillLibraryBox();
        SelectLibrary(m_library.Current());
        break;
    case CExerciseLibrary::Change::BadName: kt::MessageBox(Msg("MSG_BADNAME"), Msg("RENAME"), kt::MB_ICONWARNING); break;
    case CExerciseLibrary::Change::NameTaken: kt::MessageBox(Msg("DIRFAIL"), Msg("RENAME"), kt::MB_ICONWARNING); break;
    case CExerciseLibrary::Change::NotCreated: break;
    }
}

void CExeManager::OnDeleteLibrary() {
    const int current = m_library.Current();
    if (current < 0) return;
    // The question reads as DELLIB1, library name, DELLIB2, parted by blanks. The name has to be
    // taken now, while the library is still in the list.
    const std::string ask = kt::FormatText("%s %s %s", {Msg("DELLIB1"), m_library.Names()[size_t(current)], Msg("DELLIB2")});
    if (kt::MessageBox(ask, {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
    m_library.Delete();
    // Unsaved changes go with the deleted library, so there is nothing to save or ask about. Until
    // SelectLibrary has reset m_pCurExe the pointer must not be used; FillLibraryBox keeps the box
    // signal from acting in between.
    m_changed = false;
    FillLibraryBox();
    SelectLibrary(m_library.Current());
}

void CExeManager::OnExportLibrary() {
    const std::string path = m_chooser(this, LibFilter(), true);
    if (!path.empty()) m_library.Export(path);
}

void CExeManager::OnImportLibrary() {
    const std::string path = m_chooser(this, LibFilter(), false);
    // Import reports two things: its result tells whether the exercises were taken in, and saved
    // whether they were also written to the files.
    bool saved = true;
    if (path.empty() || !m_library.Import(path, &saved)) return;
    // An import that was not written counts as a change, so closing the editor offers to save it
    // again. The list is rebuilt before the warning and already shows the imported exercises.
    m_changed = !saved;
    SelectLibrary(m_library.Current());
    if (!saved) TellUnsaved();
}

void CExeManager::accept() {
    // A failed write has been told by SaveFiles, and the editor stays open so that the changes are
    // not lost.
    if (!SaveFiles()) return;
    QDialog::accept();
}

void CExeManager::reject() {
    // Without changes the editor closes at once. Cancel keeps it open, No closes it and drops the
    // changes, and Yes goes through accept, which stays open if the files cannot be written.
    if (m_changed) {
        const int answer = kt::MessageBox(Msg("MSG_SAVEEXIT"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONQUESTION);
        if (answer == kt::IDCANCEL) return;
        if (answer == kt::IDYES) {
            accept();
            return;
        }
    }
    QDialog::reject();
}

void RegisterExeManagerCommand(CServerDoc& document, QWidget* parent, bool oem) {
    // The command keeps a reference to the document and the bare parent pointer, so both must live
    // as long as it can be run. Each run builds a new editor, which opens the library afresh and
    // blocks in exec until it is closed.
    document.RegisterCommand(32778, [&document, parent, oem] {
        CExeManager dialog(document, oem, parent);
        dialog.exec();
    });
}
