// The question library editor and its add dialog.
#include "server/papers/gui/ExamLibDlg.h"

#include "exam/paper/ChoiceOptions.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/papers/gui/PaperDialogs.h"
#include "state/PictureFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// The item data in the tree tells the two node kinds apart. A type node holds its type number t,
// and a question node holds (t + 1) * kNodeBase + position. OnSelchangedTree and OnQelemDel treat
// data up to 10 as a type node and decode the rest with / and %. BuildTree, OnQelemAdd and
// OnQelemDel write these values, so a change of the scheme has to reach all of them.
constexpr int kDataRole = Qt::UserRole;
constexpr int kPictureHeight = 300;
constexpr int kLabelChars = 50;
constexpr int kQuestionChars = 1000;

// Texts live in two encodings here. ServerText and the question members hold code page 936 bytes,
// while Qt widgets want QString. Text() converts for a widget, Msg() leaves the bytes as they are
// because kt::MessageBox takes them that way, and Cp() turns widget input back before it is stored
// or searched.
QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Msg(const std::string& key) { return ServerText("ExamLibMSG", key); }
std::string Cp(const QString& text) { return kt::ToCp936(text); }
// A missing text and an empty one look the same in a widget: both come out as an empty QString.
QString Opt(const std::optional<std::string>& text) { return text ? kt::FromCp936(*text) : QString(); }

// The count comes from a language file, so it is clamped before the library sizes anything by it:
// -1 becomes 0, and a value above kMaxTypes becomes kMaxTypes.
int TypeCountOfLanguage() {
    return std::clamp(g_LangIni.GetValueI("QUESTIONTYPE", "TYPENUM"), 0, CExamLibrary::kMaxTypes);
}


// A plain text edit that holds at most the given number of characters.
void LimitChars(QPlainTextEdit* edit, int chars) {
    // Connect this before other textChanged slots of the same edit. Qt runs slots in the order of
    // connection, so a later one such as OnChangeQuestion already reads the shortened text.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, chars] {
        const QString text = edit->toPlainText();
        if (text.size() <= chars) return;
        // setPlainText would emit textChanged again and re-enter this slot. The blocker ends with
        // the lambda, so later edits are reported as usual.
        QSignalBlocker block(edit);
        edit->setPlainText(text.left(chars));
        // setPlainText puts the cursor at the start. Without this move, someone typing past the
        // limit would go on writing in front of the text.
        edit->moveCursor(QTextCursor::End);
    });
}


QString LibFilter() { return kt::FromCp936(ServerText("ExamLibMSG", "OpenDlg")) + " (*.lib)"; }

// The bytes of a question's text, or "" when it has none.
std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// Every letter from A up to the highest A-J the answer names, bit 0 for A.
unsigned UpToHighestAnswerLetter(const std::string& answer) {
    unsigned set = 0;
    for (int i = 9; i >= 0; --i)
        if (set || kt::Cp936FindChar(answer, char('A' + i)) != std::string::npos) set |= 1u << i;
    return set;
}

}  // namespace

QLabel* MakeLibraryBanner(QWidget* parent) {
    auto* banner = new QLabel(parent);
    // The style sheet below selects QLabel#banner, so the gradient depends on this object name and
    // does not spread to other labels.
    banner->setObjectName("banner");
    banner->setMinimumHeight(36);
    // The banner's gradient towards RGB(58, 110, 216) under a black edge.
    banner->setStyleSheet("QLabel#banner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 palette(button),"
                          " stop:1 rgb(58, 110, 216)); border-bottom: 1px solid black; padding: 6px; font-weight: bold; }");
    return banner;
}

// Returns the path in the local 8-bit encoding, not in code page 936, so users of the result go
// back through QString::fromLocal8Bit. A cancelled dialog gives an empty string, which the callers
// take as "do nothing". Both dialogs hold this function in m_chooser, and the editor passes its
// own chooser on to the add dialog.
std::string ChooseLibraryFile(QWidget* parent, const QString& filter, bool save) {
    const QString path = save ? QFileDialog::getSaveFileName(parent, {}, {}, filter)
                              : QFileDialog::getOpenFileName(parent, {}, {}, filter, nullptr, QFileDialog::ReadOnly);
    return path.isEmpty() ? std::string() : path.toLocal8Bit().toStdString();
}

// Builds a 14 digit key, year first and seconds last, with zero padding so that keys compare as
// text in time order. The resolution is one second: two calls within the same second return the
// same key. OnQelemAdd uses it as the id of a new question.
std::string LocalSecondKey() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections above; the time parts
    // need none.
    return kt::FormatText("%04d%02d%02d", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}) +
           kt::FormatText("%02d%02d%02d", {local.tm_hour, local.tm_min, local.tm_sec});
}

QString PictureFileFilter() { return "JPG file (*.jpg);;GIF file (*.gif)"; }

namespace examlib {

// Tells whether the question text offers the letter c as a choice. For each marker form the first
// occurrence decides, and it counts only when something stands before it: "A. red" gives false for
// that form, "\nA. red" finds it at index 1 and gives true. After a hit at index 0 the search goes
// on with the next form, not with a later occurrence of the same one.
bool HasChoiceMarker(std::string_view text, char c) {
    const std::string l(1, c);
    const std::string markers[] = {l + ": ", l + ". ", l + "\xA3\xAE", l + "\xA1\xA2", l + "\xA3\xBA",
                                   " " + l + ") ", "(" + l + ") ", "\n" + l + " "};
    for (const std::string& marker : markers) {
        // The first occurrence at a character start.
        for (size_t i = 0; i + marker.size() <= text.size();) {
            if (text.compare(i, marker.size(), marker) == 0) {
                if (i >= 1) return true;
                break;
            }
            // Steps over whole characters. The second byte of a code page 936 character can have
            // the value of an ASCII letter, so going byte by byte could find an "A" inside another
            // character. A lead byte at the very end, with nothing after it, counts as one byte so
            // that the loop still ends.
            i += kt::IsCp936LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        }
    }
    return false;
}

}  // namespace examlib

// Returns the warning text for answer letters the question does not mark, or an empty string when
// there is nothing to say. Types other than 0 and 1 have no letters and never warn. Callers show
// the warning but store the question regardless.
std::string UnmarkedAnswerWarning(int type, const std::string& question, const std::string& answer) {
    if (type != 0 && type != 1) return {};
    const std::string letters = UnmarkedAnswerLetters(question, answer);
    return letters.empty() ? std::string() : kt::FormatText(Msg("MSG_UNMARKED"), {letters});
}

// Builds the controls for all three button types at once; Show() later picks which of them are
// seen. The widgets are children of the panel and the panel is a child of parent, so Qt deletes
// them with the dialog.
CAnswerButtons::CAnswerButtons(QWidget* parent) {
    m_panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_trueFalse = new QWidget(m_panel);
    auto* tf = new QVBoxLayout(m_trueFalse);
    tf->setContentsMargins(0, 0, 0, 0);
    m_true = new QRadioButton(Text("CExamLibDlg", "TRUE"), m_trueFalse);
    m_false = new QRadioButton(Text("CExamLibDlg", "FALSE"), m_trueFalse);
    m_true->setObjectName("21");
    m_false->setObjectName("22");
    tf->addWidget(m_true);
    tf->addWidget(m_false);
    layout->addWidget(m_trueFalse);
    m_letterRadios = new QWidget(m_panel);
    auto* grid = new QGridLayout(m_letterRadios);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < 10; ++i) {
        const QString letter(QChar('A' + i));
        m_radios[size_t(i)] = new QRadioButton(letter, m_letterRadios);
        // The object names stay distinct across the panel: radios A-E get 221 to 225 and F-J get 6
        // to 10 (i = 5 gives 6, i = 9 gives 10), the boxes take 11 to 20, and true and false take
        // 21 and 22.
        m_radios[size_t(i)]->setObjectName(QString::number(i < 5 ? 221 + i : 6 + i - 5));
        m_boxes[size_t(i)] = new QCheckBox(letter, m_letterRadios);
        m_boxes[size_t(i)]->setObjectName(QString::number(11 + i));
        // A-E in the left column, F-J in the right one; radios and boxes share their places.
        grid->addWidget(m_radios[size_t(i)], i % 5, i / 5);
        grid->addWidget(m_boxes[size_t(i)], i % 5, i / 5);
    }
    layout->addWidget(m_letterRadios);
    layout->addStretch();
    Hide();
}

// Resets everything, then shows and checks what the type needs: 0 is one letter, 1 a set of
// letters, 2 true or false. For a higher type both groups stay hidden and the caller shows its
// text field instead. With a null question there is no text to search for markers, so all ten
// letters appear; the add dialog uses it that way.
void CAnswerButtons::Show(int type, const std::string& answer, const std::string* question) {
    // Radios of one group cannot be all unchecked while exclusive.
    for (QRadioButton* radio : m_radios) radio->setAutoExclusive(false);
    m_true->setAutoExclusive(false);
    m_false->setAutoExclusive(false);
    for (int i = 0; i < 10; ++i) {
        m_radios[size_t(i)]->setChecked(false);
        m_radios[size_t(i)]->hide();
        m_boxes[size_t(i)]->setChecked(false);
        m_boxes[size_t(i)]->hide();
    }
    m_true->setChecked(false);
    m_false->setChecked(false);
    // Exclusivity must be back before the answer is checked and the user clicks, otherwise several
    // radios could be on together and Read() would report just the first.
    for (QRadioButton* radio : m_radios) radio->setAutoExclusive(true);
    m_true->setAutoExclusive(true);
    m_false->setAutoExclusive(true);
    m_trueFalse->setVisible(type == 2);
    m_letterRadios->setVisible(type == 0 || type == 1);
    if (type == 0 || type == 1) {
        for (int i = 0; i < 10; ++i) {
            // A letter the answer names stays in sight, or saving would drop it unseen.
            const bool shown = i < 2 || !question || examlib::HasChoiceMarker(*question, char('A' + i)) ||
                               (UpToHighestAnswerLetter(answer) >> i) != 0;
            QAbstractButton* button = type == 0 ? static_cast<QAbstractButton*>(m_radios[size_t(i)]) : m_boxes[size_t(i)];
            button->setVisible(shown);
        }
    }
    if (type == 0) {
        std::string letters;
        for (char ch : answer)
            if (ch != ' ') letters += ch;
        // Spaces are dropped first, so " B " checks B. Anything but exactly one letter from A to
        // J, such as "AB", leaves all radios off, since one radio could not represent it.
        if (letters.size() == 1 && letters[0] >= 'A' && letters[0] <= 'J') m_radios[size_t(letters[0] - 'A')]->setChecked(true);
    } else if (type == 1) {
        for (int i = 0; i < 10; ++i)
            if (answer.find(char('A' + i)) != std::string::npos) m_boxes[size_t(i)]->setChecked(true);
    } else if (type == 2) {
        const std::string trimmed = kt::Cp936Trim(answer);
        if (trimmed == "T") m_true->setChecked(true);
        else if (trimmed == "F") m_false->setChecked(true);
    }
}

// Follows the question text while it is being typed. Unlike Show() it leaves the checks alone, so
// the user's choice survives each keystroke. A letter whose marker was deleted disappears unless
// it is checked, because Read() looks at hidden buttons too and would return a letter nobody can
// see.
void CAnswerButtons::ShowLetters(int type, const std::string& question) {
    if (type != 0 && type != 1) return;
    for (int i = 0; i < 10; ++i) {
        QAbstractButton* button = type == 0 ? static_cast<QAbstractButton*>(m_radios[size_t(i)]) : m_boxes[size_t(i)];
        button->setVisible(i < 2 || examlib::HasChoiceMarker(question, char('A' + i)) || button->isChecked());
    }
}

// The reverse of Show() for the same type. The letters come out in the order A to J without
// separators, and an empty string means nothing is checked. Types above 2 also give an empty
// string, so callers read their text field for those.
std::string CAnswerButtons::Read(int type) const {
    std::string answer;
    if (type == 0) {
        for (int i = 0; i < 10 && answer.empty(); ++i)
            if (m_radios[size_t(i)]->isChecked()) answer = std::string(1, char('A' + i));
    } else if (type == 1) {
        for (int i = 0; i < 10; ++i)
            if (m_boxes[size_t(i)]->isChecked()) answer += char('A' + i);
    } else if (type == 2) {
        answer = m_true->isChecked() ? "T" : m_false->isChecked() ? "F" : "";
    }
    return answer;
}

// ---------------------------------------------------------------------------------------------
// The add dialog.

CExamLibAddDlg::CExamLibAddDlg(const std::string& examFolder, QWidget* parent)
    : QDialog(parent), m_examFolder(examFolder), m_chooser(ChooseLibraryFile) {
    setWindowTitle(Text("CExamLibAddDlg", "TITLE"));
    auto* outer = new QVBoxLayout(this);
    QLabel* banner = MakeLibraryBanner(this);
    banner->setText(Text("CExamLibAddDlg", "BANNERTITLE"));
    outer->addWidget(banner);

    m_typePage = new QWidget(this);
    auto* types = new QVBoxLayout(m_typePage);
    for (int t = 0; t < 6; ++t) {
        // The index of the radio is the question type itself, while the text keys count from 1:
        // type 0 uses IDC_RADIO1. OnBtnNext relies on the same shift when it fills in the label.
        m_typeRadios[size_t(t)] = new QRadioButton(Text("CExamLibAddDlg", "IDC_RADIO" + std::to_string(t + 1)), m_typePage);
        types->addWidget(m_typeRadios[size_t(t)]);
    }
    m_typeRadios[0]->setChecked(true);
    outer->addWidget(m_typePage);

    m_fields = new QWidget(this);
    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(Text("CExamLibAddDlg", "IDC_TITLE"), m_fields), 0, 0);
    m_label = new QLineEdit(m_fields);
    m_label->setMaxLength(kLabelChars);
    grid->addWidget(m_label, 0, 1);
    grid->addWidget(new QLabel(Text("CExamLibAddDlg", "IDC_SCALE"), m_fields), 0, 2);
    m_score = new QDoubleSpinBox(m_fields);
    m_score->setRange(0.5, 100.0);
    m_score->setDecimals(1);
    m_score->setValue(1.0);
    grid->addWidget(m_score, 0, 3);
    m_picButton = new QPushButton(m_fields);
    grid->addWidget(m_picButton, 0, 4);
    m_question = new QPlainTextEdit(m_fields);
    LimitChars(m_question, kQuestionChars);
    grid->addWidget(m_question, 1, 1, 1, 4);
    grid->addWidget(new QLabel(Text("CExamLibAddDlg", "IDC_ANSWER"), m_fields), 2, 0);
    m_answer = new QPlainTextEdit(m_fields);
    m_buttons = std::make_unique<CAnswerButtons>(m_fields);
    auto* answers = new QVBoxLayout;
    answers->addWidget(m_answer);
    answers->addWidget(m_buttons->Panel());
    grid->addLayout(answers, 2, 1, 1, 4);
    m_picture = new QLabel(m_fields);
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    // The empty picture box until a picture is chosen.
    QPixmap frame(QString::fromLocal8Bit((examFolder + "/picRect.jpg").c_str()));
    if (!frame.isNull()) m_picture->setPixmap(frame.scaledToHeight(kPictureHeight));
    m_picture->hide();
    grid->addWidget(m_picture, 3, 0, 1, 5);
    outer->addWidget(m_fields);
    outer->addStretch();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);
    auto* row = new QHBoxLayout;
    m_prev = new QPushButton(Text("CExamLibAddDlg", "IDC_BNT_PREV"), this);
    m_next = new QPushButton(Text("CExamLibAddDlg", "IDC_BTN_NEXT"), this);
    m_ok = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    auto* cancel = new QPushButton(Text("GENERALMSG", "IDCANCEL"), this);
    m_ok->setDefault(true);
    row->addWidget(m_prev);
    row->addWidget(m_next);
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(cancel);
    outer->addLayout(row);
    connect(m_prev, &QPushButton::clicked, this, [this] { OnBntPrev(); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnBtnNext(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_picButton, &QPushButton::clicked, this, [this] { OnLoadPic(); });

    // The base size holds the field page with the answer field, without a picture.
    ShowFieldPage(true);
    const QSize base = sizeHint().expandedTo(QSize(640, 420));
    m_baseWidth = base.width();
    m_baseHeight = base.height();
    ShowFieldPage(false);
    m_buttons->Hide();
    ResizeForPicture(0);
    m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
}

// Switches between the two pages and keeps m_fieldPage in step with what is visible. ReadFields()
// and the button handlers go by that flag, so pages should not be shown or hidden in any other
// way.
void CExamLibAddDlg::ShowFieldPage(bool fields) {
    m_fieldPage = fields;
    m_typePage->setVisible(!fields);
    m_fields->setVisible(fields);
    m_prev->setEnabled(fields);
    m_ok->setEnabled(fields);
    m_next->setEnabled(!fields);
}

// The size is fixed, so the user cannot change it. The height is counted from the base height each
// time, not from the current one, so repeated calls do not add up.
void CExamLibAddDlg::ResizeForPicture(int extra) { setFixedSize(m_baseWidth, m_baseHeight + extra); }

// Copies only what belongs to the visible page: the type on the first one, the texts and the score
// on the second. It therefore has to run before ShowFieldPage() changes the page. The answer comes
// from the text field here; accept() replaces it with the buttons' answer for types 0 to 2.
void CExamLibAddDlg::ReadFields() {
    if (!m_fieldPage) {
        for (int t = 0; t < 6; ++t)
            if (m_typeRadios[size_t(t)]->isChecked()) m_nType = t;
        return;
    }
    m_strLabel = Cp(m_label->text());
    m_strQuestion = Cp(m_question->toPlainText());
    m_strAnswer = Cp(m_answer->toPlainText());
    m_dScore = m_score->value();
}

void CExamLibAddDlg::OnBtnNext() {
    if (m_fieldPage) return;
    const int before = m_nType;
    ReadFields();
    // An answer written for one type makes no sense for another. Going back from type 3 and
    // choosing type 4 empties it, while choosing type 3 again brings the typed answer back.
    if (m_nType != before) m_strAnswer.clear();
    ShowFieldPage(true);
    // The label starts out as the name of the type and is set anew each time the field page opens.
    // The question text and the score are not touched and keep what was entered before.
    m_strLabel = ServerText("CExamLibAddDlg", "IDC_RADIO" + std::to_string(m_nType + 1));
    m_label->setText(kt::FromCp936(m_strLabel));
    m_answer->setPlainText(kt::FromCp936(m_strAnswer));
    m_picture->clear();
    m_picture->hide();
    ResizeForPicture(0);
    m_strPicturePath.clear();
    m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
    m_answer->setVisible(m_nType > 2);
    m_buttons->Show(m_nType, m_strAnswer, nullptr);
}

void CExamLibAddDlg::OnBntPrev() {
    if (!m_fieldPage) return;
    ReadFields();
    ShowFieldPage(false);
    ResizeForPicture(0);
    m_buttons->Hide();
}

// One button for two actions, told apart by m_strPicturePath: with a path set it removes the
// picture, without one it asks for a file. Just the path is kept here. The file is read again by
// OnQelemAdd once the dialog is accepted, so it must still be there then.
void CExamLibAddDlg::OnLoadPic() {
    if (!m_strPicturePath.empty()) {
        m_picture->clear();
        m_picture->hide();
        ResizeForPicture(0);
        m_strPicturePath.clear();
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
        return;
    }
    const std::string path = m_chooser(this, PictureFileFilter(), false);
    if (path.empty()) return;
    QPixmap picture;
    // A file that is no picture is dropped without a word.
    if (!picture.load(QString::fromLocal8Bit(path.c_str()))) return;
    // Stored after the picture has loaded, so a cancelled choice or an unusable file leaves the
    // path empty and the button still offers to load.
    m_strPicturePath = path;
    m_picture->setPixmap(picture.scaled(m_baseWidth - 12, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->show();
    ResizeForPicture(kPictureGrowth);
    m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
}

// Checks label, question and answer in that order and stops at the first empty one with a message,
// leaving the dialog open. On success the members hold the final values, and OnQelemAdd reads them
// from the dialog after it has closed.
void CExamLibAddDlg::accept() {
    if (!m_fieldPage) return;
    ReadFields();
    if (m_strLabel.empty()) {
        kt::MessageBox(Msg("IDNULL"));
        return;
    }
    if (m_strQuestion.empty()) {
        kt::MessageBox(Msg("QNULL"));
        return;
    }
    // This has to come after ReadFields(), which has just filled m_strAnswer from the text field
    // that these types keep hidden.
    if (m_nType <= 2) m_strAnswer = m_buttons->Read(m_nType);
    if (m_strAnswer.empty()) {
        kt::MessageBox(Msg("ANSNULL"));
        return;
    }
    m_answer->setPlainText(kt::FromCp936(m_strAnswer));
    // Kept as typed: the paper offers the letter all the same; the teacher hears how to mark it.
    if (const std::string warning = UnmarkedAnswerWarning(m_nType, m_strQuestion, m_strAnswer); !warning.empty())
        kt::MessageBox(warning, {}, kt::MB_OK | kt::MB_ICONWARNING);
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// The editor.

CExamLibDlg::CExamLibDlg(const std::string& examFolder, int language, bool oem, QWidget* parent)
    : QDialog(parent), m_library(examFolder, language, TypeCountOfLanguage()), m_examFolder(examFolder),
      m_language(language), m_chooser(ChooseLibraryFile) {
    setWindowTitle(Text("CExamLibDlg", "TITLE"));
    // Both modal dialogs are run through function members, so the handlers below depend only on
    // the result: true for an accepted add dialog, and a name or an empty string for the name
    // dialog.
    m_addRunner = [](CExamLibAddDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    m_nameRunner = [this](const std::string& caption) {
        CNewLibDlg dialog(caption, this);
        return dialog.exec() == QDialog::Accepted ? dialog.Name() : std::string();
    };
    auto* outer = new QVBoxLayout(this);
    m_banner = MakeLibraryBanner(this);
    outer->addWidget(m_banner);

    auto* top = new QHBoxLayout;
    m_libBox = new QComboBox(this);
    m_libBox->setMinimumWidth(180);
    top->addWidget(m_libBox);
    const char* libKeys[] = {"IDC_LIB_ADD", "IDC_LIB_REN", "IDC_LIB_DEL", "IDC_LIB_OUTPUT", "IDC_LIB_INPUT"};
    std::array<QPushButton*, 5> libButtons{};
    for (size_t i = 0; i < 5; ++i) {
        libButtons[i] = new QPushButton(Text("CExamLibDlg", libKeys[i]), this);
        top->addWidget(libButtons[i]);
    }
    top->addStretch();
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(200);
    middle->addWidget(m_tree, 1);
    auto* detail = new QVBoxLayout;
    m_defaultPicture = new QLabel(this);
    m_defaultPicture->setAlignment(Qt::AlignCenter);
    detail->addWidget(m_defaultPicture);
    m_summary = new QLabel(this);
    // SummaryText() pads its columns with spaces, which line up only in a fixed-width font.
    m_summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_summary->hide();
    detail->addWidget(m_summary);
    auto* head = new QHBoxLayout;
    auto* labelCaption = new QLabel(Text("CExamLibDlg", "IDC_EXAM_LIB_TITLE"), this);
    m_label = new QLineEdit(this);
    m_label->setMaxLength(kLabelChars);
    auto* scoreCaption = new QLabel(Text("CExamLibDlg", "IDC_EXAM_LIB_SCORE"), this);
    m_score = new QDoubleSpinBox(this);
    m_score->setRange(0.5, 100.0);
    m_score->setDecimals(1);
    m_score->setValue(1.0);
    m_picButton = new QPushButton(Text("CExamLibDlg", "IDC_LOAD_PIC"), this);
    head->addWidget(labelCaption);
    head->addWidget(m_label, 1);
    head->addWidget(scoreCaption);
    head->addWidget(m_score);
    head->addWidget(m_picButton);
    detail->addLayout(head);
    m_question = new QPlainTextEdit(this);
    LimitChars(m_question, kQuestionChars);
    detail->addWidget(m_question);
    auto* answerCaption = new QLabel(Text("CExamLibDlg", "IDC_EXAM_LIB_ANSWER"), this);
    detail->addWidget(answerCaption);
    m_answer = new QPlainTextEdit(this);
    detail->addWidget(m_answer);
    m_buttons = std::make_unique<CAnswerButtons>(this);
    detail->addWidget(m_buttons->Panel());
    detail->addStretch();
    // The array has one more place than there are captions; ShowDetails() skips the null entry.
    m_captions = {labelCaption, scoreCaption, answerCaption, nullptr};
    middle->addLayout(detail, 3);
    outer->addLayout(middle, 1);

    m_picture = new QLabel(this);
    m_picture->setFixedHeight(kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    outer->addWidget(m_picture);

    auto* bottom = new QHBoxLayout;
    auto* add = new QPushButton(Text("CExamLibDlg", "IDC_QELEM_ADD"), this);
    m_delete = new QPushButton(Text("CExamLibDlg", "IDC_QELEM_DEL"), this);
    m_delete->setEnabled(false);
    auto* store = new QPushButton(Text("CExamLibDlg", "IDC_LIB_SAVE"), this);
    auto* exit = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    exit->setDefault(true);
    bottom->addStretch();
    for (QPushButton* button : {add, m_delete, store, exit}) bottom->addWidget(button);
    outer->addLayout(bottom);

    connect(libButtons[0], &QPushButton::clicked, this, [this] { OnLibAdd(); });
    connect(libButtons[1], &QPushButton::clicked, this, [this] { OnLibRen(); });
    connect(libButtons[2], &QPushButton::clicked, this, [this] { OnLibDel(); });
    connect(libButtons[3], &QPushButton::clicked, this, [this] { OnLibOutput(); });
    connect(libButtons[4], &QPushButton::clicked, this, [this] { OnLibInput(); });
    connect(add, &QPushButton::clicked, this, [this] { OnQelemAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnQelemDel(); });
    connect(store, &QPushButton::clicked, this, [this] { OnLibSave(); });
    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_picButton, &QPushButton::clicked, this, [this] { OnLoadPic(); });
    // The signals are connected before the first library is loaded, so filling the box and the
    // tree would already set off these handlers. m_filling keeps them quiet meanwhile.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelchangedTree(); });
    connect(m_question, &QPlainTextEdit::textChanged, this, [this] { OnChangeQuestion(); });
    connect(m_libBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnSelchangeLibrary(index); });

    QPixmap standard(QString::fromLocal8Bit(
        (examFolder + (oem ? "/default_oem.jpg" : "/default.jpg")).c_str()));
    if (!standard.isNull()) m_defaultPicture->setPixmap(standard.scaled(420, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ShowDetails(false);
    if (m_library.Open()) FillLibraryBox();
    // Runs whether or not a library could be opened. With none, Current() is negative and
    // AfterOpen() leaves an empty tree, summary and banner.
    AfterOpen();
    resize(900, 620);
}

std::string CExamLibDlg::TypeName(int type) const { return ServerText("QUESTIONTYPE", "TYPE" + std::to_string(type + 1)); }

// Brings the box in line with the library list and its current entry. clear(), addItem() and
// setCurrentIndex() each can emit currentIndexChanged, which without m_filling would reach
// OnSelchangeLibrary and save or open a library in the middle of the refill.
void CExamLibDlg::FillLibraryBox() {
    m_filling = true;
    m_libBox->clear();
    for (const std::string& name : m_library.Names()) m_libBox->addItem(kt::FromCp936(name));
    m_libBox->setCurrentIndex(m_library.Current());
    m_filling = false;
}

// Rebuilds the view after the library's contents have been exchanged. The question pointer goes
// first, because it points into the lists that were there before and nothing below may use it.
// m_changed is left to the callers.
void CExamLibDlg::AfterOpen() {
    m_pCurQuestion = nullptr;
    m_strPicturePath.clear();
    ShowDetails(false);
    m_summary->hide();
    m_defaultPicture->show();
    ShowPicture(false);
    const int current = m_library.Current();
    if (current < 0) {
        m_tree->clear();
        m_summary->clear();
        m_banner->clear();
        return;
    }
    BuildTree();
    const std::string name = m_library.Names()[size_t(current)];
    m_banner->setText(kt::FromCp936(name));
    // The summary is prepared here but stays hidden until a type node is selected.
    m_summary->setText(kt::FromCp936(SummaryText(name)));
}

void CExamLibDlg::BuildTree() {
    m_filling = true;
    m_tree->clear();
    const QIcon typeIcon(kt::LoadBitmapResource(150)), questionIcon(kt::LoadBitmapResource(151));
    for (int t = 0; t < m_library.TypeCount(); ++t) {
        auto* node = new QTreeWidgetItem(m_tree, QStringList(kt::FromCp936(TypeName(t))));
        node->setIcon(0, typeIcon);
        node->setData(0, kDataRole, t);
        const QuestionList& list = m_library.Questions(t);
        for (size_t j = 0; j < list.size(); ++j) {
            auto* child = new QTreeWidgetItem(node, QStringList(Opt(list[j]->m_pMark)));
            child->setIcon(0, questionIcon);
            // The + 1 keeps the questions of type 0 clear of the type numbers: its third question
            // gets kNodeBase + 2, which decodes to type 1 - 1 = 0 and position 2. The position
            // must stay below kNodeBase for this to work.
            child->setData(0, kDataRole, (t + 1) * kNodeBase + int(j));
        }
    }
    m_filling = false;
}

std::string CExamLibDlg::SummaryText(const std::string& heading) {
    std::string text = kt::FormatText("%s:\n\n", {heading});
    const std::string unit = ServerText("CExamLibDlg", "sLang");
    for (int t = 0; t < m_library.TypeCount(); ++t)
        text += kt::FormatText("%20s : %6d ", {TypeName(t), int(m_library.Questions(t).size())}) + unit + "\n";
    return text;
}

// Switches between the question fields and the overview. With true it also shows the text answer
// field whatever the type is, so the caller then has to hide that field for types 0 to 2 and call
// m_buttons->Show(), as OnSelchangedTree does.
void CExamLibDlg::ShowDetails(bool question) {
    for (QWidget* caption : m_captions)
        if (caption) caption->setVisible(question);
    m_label->setVisible(question);
    m_score->setVisible(question);
    m_picButton->setVisible(question);
    m_question->setVisible(question);
    m_answer->setVisible(question);
    if (!question) m_buttons->Hide();
}

void CExamLibDlg::ShowPicture(bool show) {
    if (!show) {
        m_picture->clear();
        // The height is restored only if a picture is on display. Otherwise each call with false
        // would bring back an old height and undo what the user has resized since.
        if (!m_picture->isHidden() && m_heightWithoutPicture > 0) resize(width(), m_heightWithoutPicture);
        m_picture->hide();
        return;
    }
    // The dialog grows by the picture's height rather than squeezing the tree.
    if (m_picture->isHidden() && isVisible()) {
        m_heightWithoutPicture = height();
        resize(width(), height() + kPictureHeight + 18);
    }
    QPixmap picture;
    // m_strPicturePath has three states: empty for no picture, "tmp" for the one stored in the
    // question, and otherwise the file the user has just chosen. The first two draw from the
    // question's bytes, so m_pCurQuestion must be set before this is called for a stored picture.
    if (m_strPicturePath.empty() || m_strPicturePath == "tmp") {
        if (m_pCurQuestion) picture.loadFromData(m_pCurQuestion->m_pPicture.data(), uint(m_pCurQuestion->m_pPicture.size()));
    } else {
        picture.load(QString::fromLocal8Bit(m_strPicturePath.c_str()));
    }
    m_picture->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(width() - 12, kPictureHeight, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    m_picture->show();
}

// Shows the summary for a type node and the fields for a question node. The fields are loaded from
// the question in memory, so entries for the previous question that were not stored with OnLibSave
// are replaced here.
void CExamLibDlg::OnSelchangedTree() {
    if (m_filling) return;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) return;
    m_defaultPicture->hide();
    const int data = item->data(0, kDataRole).toInt();
    if (data <= 10) {
        const std::string comment = m_library.TypeComment(data);
        m_banner->setText(kt::FromCp936(comment.empty() ? TypeName(data) : comment));
        m_delete->setEnabled(false);
        m_summary->show();
        ShowDetails(false);
        ShowPicture(false);
        m_pCurQuestion = nullptr;
        return;
    }
    m_delete->setEnabled(true);
    m_summary->hide();
    const int type = data / kNodeBase - 1, position = data % kNodeBase;
    // The tree and the lists are kept in step by hand, so the decoded numbers are checked before
    // they are used as an index.
    if (type < 0 || type >= m_library.TypeCount() || position >= int(m_library.Questions(type).size())) return;
    m_pCurQuestion = nullptr;  // no letter updates while the fields are filled
    CEkcncQElem* question = m_library.Questions(type)[size_t(position)].get();
    ShowDetails(true);
    m_label->setText(Opt(question->m_pMark));
    m_question->setPlainText(Opt(question->m_pQuestion));
    m_answer->setPlainText(Opt(question->m_pAnswer));
    m_score->setValue(question->m_dScore);
    // Set after the fields are filled but before ShowPicture(true), which takes the picture's
    // bytes from it. From here on OnChangeQuestion reacts to typing again.
    m_pCurQuestion = question;
    QPixmap picture;
    if (!question->m_pPicture.empty() && picture.loadFromData(question->m_pPicture.data(), uint(question->m_pPicture.size()))) {
        m_strPicturePath.clear();
        ShowPicture(true);
        // Marks the picture as unchanged, so OnLibSave does not look for a file of that name, and
        // OnLoadPic sees a picture that can be removed.
        m_strPicturePath = "tmp";
        m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
    } else {
        m_strPicturePath.clear();
        ShowPicture(false);
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
    }
    const std::string text = TextOf(question->m_pQuestion);
    m_answer->setVisible(question->m_nType > 2);
    m_buttons->Show(question->m_nType, TextOf(question->m_pAnswer), &text);
}

void CExamLibDlg::OnChangeQuestion() {
    if (!m_pCurQuestion) return;
    m_buttons->ShowLetters(m_pCurQuestion->m_nType, Cp(m_question->toPlainText()));
}

// Copies the fields into the question in memory. The files are written later by Save(), which runs
// when the library is changed or the dialog is closed. Nothing happens when no question is
// selected.
void CExamLibDlg::OnLibSave() {
    if (!m_pCurQuestion) return;
    CEkcncQElem& question = *m_pCurQuestion;
    if (m_strPicturePath != "tmp") {
        // Read first: a file that cannot be read leaves the question's picture as it was.
        std::vector<unsigned char> bytes;
        if (!LoadPictureFile(m_strPicturePath, bytes)) {
            kt::MessageBox("No Pic File!");
            return;
        }
        question.m_pPicture = std::move(bytes);
        // Set here already and not just at the end: the picture has been replaced by now, even if
        // the texts are refused below.
        m_changed = true;
    }
    const std::string label = Cp(m_label->text());
    const std::string text = Cp(m_question->toPlainText());
    const std::string answer = question.m_nType <= 2 ? m_buttons->Read(question.m_nType) : Cp(m_answer->toPlainText());
    // An empty label keeps the one there is.
    if (!question.SetTexts(label, text, answer, m_score->value())) {
        kt::MessageBox("The answer should not be empty!");
        return;
    }
    m_changed = true;
    if (const std::string warning = UnmarkedAnswerWarning(question.m_nType, text, answer); !warning.empty())
        kt::MessageBox(warning, {}, kt::MB_OK | kt::MB_ICONWARNING);
}

void CExamLibDlg::OnQelemAdd() {
    CExamLibAddDlg dialog(m_examFolder, this);
    dialog.SetFileChooser(m_chooser);
    if (!m_addRunner(dialog)) return;
    // The id is taken after the dialog has closed, so it marks the moment of adding and a
    // cancelled dialog uses none.
    const std::string id = LocalSecondKey();
    auto question = std::make_unique<CEkcncQElem>();
    if (!question->LoadPicture(dialog.m_strPicturePath)) {
        kt::MessageBox(Msg("LOADFAIL"));
        return;
    }
    const int type = dialog.m_nType;
    // The add dialog offers six types whatever the library's own count is, so the type is checked
    // before it is used as an index. Up to this point the question belongs to the local pointer
    // alone, and each early return simply drops it.
    if (type < 0 || type >= m_library.TypeCount() ||
        !question->Set(id, type, dialog.m_strLabel, dialog.m_strQuestion, dialog.m_strAnswer, dialog.m_dScore))
        return;
    QuestionList& list = m_library.Questions(type);
    list.push_back(std::move(question));
    m_changed = true;
    // Top-level items stand in type order because BuildTree creates them that way, so the type can
    // serve as the index.
    QTreeWidgetItem* node = m_tree->topLevelItem(type);
    if (!node) {
        kt::MessageBox("hChildItem is NULL!");
        return;
    }
    auto* child = new QTreeWidgetItem(node, QStringList(kt::FromCp936(dialog.m_strLabel)));
    child->setIcon(0, QIcon(kt::LoadBitmapResource(151)));
    // The question is already in the list, so its position is size - 1: as the fifth question of
    // type 1 it gets 2 * kNodeBase + 4. The new item is appended last to match.
    child->setData(0, kDataRole, (type + 1) * kNodeBase + int(list.size()) - 1);
    node->setExpanded(true);
    m_summary->setText(kt::FromCp936(SummaryText(ServerText("CExamLibDlg", "SUMMARY"))));
}

void CExamLibDlg::OnQelemDel() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) return;
    const int data = item->data(0, kDataRole).toInt();
    if (data <= 10) return;
    const int type = data / kNodeBase - 1, position = data % kNodeBase;
    if (type < 0 || type >= m_library.TypeCount() || position >= int(m_library.Questions(type).size())) return;
    // Cleared before the erase below destroys the question it points to.
    m_pCurQuestion = nullptr;
    QuestionList& list = m_library.Questions(type);
    list.erase(list.begin() + position);
    m_changed = true;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    // The list has closed the gap, so the later siblings must move down by one, or they would open
    // the wrong question. If position 1 of four is deleted, the items at index 2 and 3 get
    // positions 1 and 2. The first of them takes over the number of the deleted item.
    for (int i = index + 1, next = data; i < parent->childCount(); ++i, ++next) parent->child(i)->setData(0, kDataRole, next);
    // No question is current afterwards: nothing selected, no fields of the deleted one.
    m_filling = true;
    delete item;
    m_tree->setCurrentItem(nullptr);
    m_filling = false;
    m_strPicturePath.clear();
    ShowDetails(false);
    ShowPicture(false);
    m_delete->setEnabled(false);
}

// Changes only the display and m_strPicturePath. The question keeps its old picture until
// OnLibSave is called, so selecting another question first drops the choice.
void CExamLibDlg::OnLoadPic() {
    if (!m_strPicturePath.empty()) {
        m_strPicturePath.clear();
        ShowPicture(false);
        m_picButton->setText(kt::FromCp936(Msg("LOADPIC")));
        return;
    }
    const std::string path = m_chooser(this, PictureFileFilter(), false);
    if (path.empty()) return;
    m_strPicturePath = path;
    ShowPicture(true);
    m_picButton->setText(kt::FromCp936(Msg("REMOVEPIC")));
}

// Writes the question files whether or not m_changed is set. On failure it names what could not be
// written, leaves m_changed set as it was and returns false; the callers then stop, so the
// questions in memory are not replaced or lost.
bool CExamLibDlg::Save() {
    std::string failed;
    if (m_library.SaveQuestionFiles(&failed)) {
        m_changed = false;
        return true;
    }
    kt::MessageBox(kt::FormatText(Msg("MSG_FAILSAVE"), {failed}), {}, kt::MB_ICONWARNING);
    return false;
}

void CExamLibDlg::OnSelchangeLibrary(int index) {
    // Refills of the box, an empty box with index -1 and a choice of the library already open all
    // end here without saving or reloading.
    if (m_filling || index < 0 || index == m_library.Current()) return;
    if (!Save()) {
        FillLibraryBox();  // stays on the library whose files could not be written
        return;
    }
    m_library.OpenLibrary(index);
    AfterOpen();
}

void CExamLibDlg::OnLibAdd() {
    // Saved before the name is even asked for, so cancelling the name dialog leaves the library
    // unchanged but written.
    if (!Save()) return;
    const std::string name = m_nameRunner(Msg("ADDLIB"));
    if (name.empty()) return;
    const std::string folder = m_examFolder + "/" + name;
    switch (m_library.Add(name)) {
    case CExamLibrary::Change::Done:
        FillLibraryBox();
        AfterOpen();
        break;
    case CExamLibrary::Change::BadName: kt::MessageBox(Msg("MSG_BADNAME"), {}, kt::MB_ICONWARNING); break;
    case CExamLibrary::Change::NameTaken: kt::MessageBox(Msg("ADDLIBFAIL"), folder, kt::MB_ICONWARNING); break;
    case CExamLibrary::Change::NotCreated: kt::MessageBox(Msg("DIRFAIL"), folder, kt::MB_ICONWARNING); break;
    }
}

void CExamLibDlg::OnLibRen() {
    if (m_library.Current() < 0) {
        kt::MessageBox(Msg("RENAMEFAIL"), Msg("RENAME"), kt::MB_ICONWARNING);
        return;
    }
    // The rename reads the library again: what was changed is saved first.
    if (!Save()) return;
    const std::string name = m_nameRunner(Msg("RENAME"));
    if (name.empty()) return;
    switch (m_library.Rename(name)) {
    case CExamLibrary::Change::Done:
        FillLibraryBox();
        AfterOpen();
        break;
    case CExamLibrary::Change::BadName: kt::MessageBox(Msg("MSG_BADNAME"), Msg("RENAME"), kt::MB_ICONWARNING); break;
    case CExamLibrary::Change::NameTaken: kt::MessageBox(Msg("LIBEXIST"), Msg("RENAME"), kt::MB_ICONWARNING); break;
    case CExamLibrary::Change::NotCreated: break;
    }
}

void CExamLibDlg::OnLibDel() {
    const int current = m_library.Current();
    if (current < 0) return;
    const std::string ask =
        kt::FormatText("%s %s %s", {Msg("DELLIB1"), m_library.Names()[size_t(current)], Msg("DELLIB2")});
    if (kt::MessageBox(ask, {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
    m_library.Delete();
    // Changes still waiting to be saved belonged to the deleted library. Left set, the flag would
    // make reject() ask about them.
    m_changed = false;
    FillLibraryBox();
    AfterOpen();
}

void CExamLibDlg::OnLibOutput() {
    const std::string path = m_chooser(this, LibFilter(), true);
    if (!path.empty()) m_library.Export(path);
}

void CExamLibDlg::OnLibInput() {
    const std::string path = m_chooser(this, LibFilter(), false);
    if (path.empty()) return;
    std::string unsaved;
    if (!m_library.Import(path, &unsaved)) return;
    // The question pointer and the tree still describe the state before the import, so they are
    // renewed before the message box below can appear.
    AfterOpen();
    // An import can succeed and still leave something unwritten. Keeping the flag set in that case
    // makes reject() offer to save again.
    m_changed = !unsaved.empty();
    if (m_changed) kt::MessageBox(kt::FormatText(Msg("MSG_FAILSAVE"), {unsaved}), {}, kt::MB_ICONWARNING);
}

// Closing with OK saves without asking. If that fails the dialog stays open, so the questions in
// memory are still there for another try.
void CExamLibDlg::accept() {
    if (!Save()) return;
    QDialog::accept();
}

// Escape and the window's close button also end up here. Yes saves and closes as accepted, and
// stays open if saving fails; No closes without writing; Cancel returns to the editor. Text typed
// into the fields but not stored with OnLibSave does not set m_changed and brings up no question.
void CExamLibDlg::reject() {
    if (m_changed) {
        const int answer = kt::MessageBox(Msg("MSG_SAVEEXIT"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONQUESTION);
        if (answer == kt::IDCANCEL) return;
        if (answer == kt::IDYES) {
            if (!Save()) return;
            QDialog::accept();
            return;
        }
    }
    QDialog::reject();
}

void RegisterExamLibCommand(CServerDoc& document, QWidget* parent, bool oem) {
    // The command runs long after this function has returned, so parent and oem are captured by
    // value, and parent has to live as long as the command can be called. The exam folder and the
    // language are read at each call, so a new dialog follows their current values.
    document.RegisterCommand(32787, [parent, oem] {
        CExamLibDlg dialog(GetExamFolder(), g_nLanguage, oem, parent);
        dialog.exec();
    });
}
