#pragma once
// The teacher's question library editor (148) and its add dialog (149): the libraries of Exam.ini,
// their questions by type, each question's label, text, answer, points and picture.
#include "server/papers/ExamLibrary.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace examlib {
// True when the text names choice letter c (C to J) with one of its markers ("C: ", "C. ", "C．",
// "C、", "C：", " C) ", "(C) ", "\nC ") whose first occurrence starts at byte 1 or later. The text
// is CP936: a marker is found at character starts only.
bool HasChoiceMarker(std::string_view text, char letter);
}  // namespace examlib

// The warning of a choice question whose reference answer names a letter that the student's paper
// dialog does not find in the text in its recognised form (ChoiceOptions.h); empty when none.
std::string UnmarkedAnswerWarning(int type, const std::string& question, const std::string& answer);

// The 22 option buttons of a choice or true/false answer: true and false (ids 21, 22), the letter
// radios A-E (221-225) and F-J (6-10), the letter check boxes A-E (11-15) and F-J (16-20). The
// object name of each is its id.
class CAnswerButtons {
public:
    explicit CAnswerButtons(QWidget* parent);
    QWidget* Panel() const { return m_panel; }
    // Hides and clears every button; then for types 0-2 shows the buttons of the type and checks
    // those the answer names. For types 0 and 1 the letters C-J show only when the question text
    // has their marker or the answer names them or a later letter, or always when no text is given.
    void Show(int type, const std::string& answer, const std::string* question);
    void Hide() { Show(-1, {}, nullptr); }
    // For types 0 and 1: shows A, B and the letters C-J marked in the text, checks untouched.
    void ShowLetters(int type, const std::string& question);
    // The answer the buttons give for types 0-2 ("" when none is chosen).
    std::string Read(int type) const;
    QRadioButton* Radio(int letter) const { return m_radios[size_t(letter)]; }
    QCheckBox* Box(int letter) const { return m_boxes[size_t(letter)]; }
    QRadioButton* True() const { return m_true; }
    QRadioButton* False() const { return m_false; }

private:
    QWidget* m_panel = nullptr;
    QWidget* m_letterRadios = nullptr;
    QWidget* m_trueFalse = nullptr;
    std::array<QRadioButton*, 10> m_radios{};
    std::array<QCheckBox*, 10> m_boxes{};
    QRadioButton* m_true = nullptr;
    QRadioButton* m_false = nullptr;
};

// Chooses a file: the filter, whether for saving; "" when cancelled. Tests replace it.
using FileChooser = std::function<std::string(QWidget* parent, const QString& filter, bool save)>;
// The file dialogs a FileChooser stands for, and the picture files the editors take.
std::string ChooseLibraryFile(QWidget* parent, const QString& filter, bool save);
QString PictureFileFilter();
// A new record's key: the local time to the second, "YYYYMMDDhhmmss".
std::string LocalSecondKey();
// The libraries' banner along a dialog's top edge.
QLabel* MakeLibraryBanner(QWidget* parent);

class CExamLibAddDlg : public QDialog {
public:
    static constexpr int kPictureGrowth = 345;
    CExamLibAddDlg(const std::string& examFolder, QWidget* parent = nullptr);
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    void OnBtnNext();
    void OnBntPrev();
    void OnLoadPic();
    void accept() override;
    void ResizeForPicture(int extra);

    // What the editor reads after OK.
    int m_nType = 0;
    std::string m_strLabel, m_strQuestion, m_strAnswer, m_strPicturePath;
    double m_dScore = 1.0;

    QRadioButton* TypeRadio(int type) const { return m_typeRadios[size_t(type)]; }
    QLineEdit* LabelEdit() const { return m_label; }
    QPlainTextEdit* QuestionEdit() const { return m_question; }
    QPlainTextEdit* AnswerEdit() const { return m_answer; }
    CAnswerButtons& Buttons() { return *m_buttons; }
    int BaseHeight() const { return m_baseHeight; }

private:
    void ReadFields();
    void ShowFieldPage(bool fields);
    std::string m_examFolder;
    FileChooser m_chooser;
    bool m_fieldPage = false;
    int m_baseWidth = 0, m_baseHeight = 0;
    std::array<QRadioButton*, 6> m_typeRadios{};
    QWidget* m_typePage = nullptr;
    QWidget* m_fields = nullptr;
    QLineEdit* m_label = nullptr;
    QDoubleSpinBox* m_score = nullptr;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QPushButton* m_picButton = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_ok = nullptr;
    std::unique_ptr<CAnswerButtons> m_buttons;
};

class CExamLibDlg : public QDialog {
public:
    // Tree item data: a type node holds its type, a question (type + 1) x kNodeBase + position.
    static constexpr int kNodeBase = 100000;
    // oem: the OEM default picture in place of the standard one.
    CExamLibDlg(const std::string& examFolder, int language, bool oem = false, QWidget* parent = nullptr);

    CExamLibrary& Library() { return m_library; }
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Runs the add dialog; true for OK. Tests fill it in place of the teacher.
    using AddRunner = std::function<bool(CExamLibAddDlg&)>;
    void SetAddRunner(AddRunner runner) { m_addRunner = std::move(runner); }
    // Runs the name dialog for the caption; "" when cancelled.
    using NameRunner = std::function<std::string(const std::string& caption)>;
    void SetNameRunner(NameRunner runner) { m_nameRunner = std::move(runner); }

    QTreeWidget* Tree() const { return m_tree; }
    QComboBox* LibraryBox() const { return m_libBox; }
    QLineEdit* LabelEdit() const { return m_label; }
    QPlainTextEdit* QuestionEdit() const { return m_question; }
    QPlainTextEdit* AnswerEdit() const { return m_answer; }
    QDoubleSpinBox* ScoreBox() const { return m_score; }
    QLabel* Summary() const { return m_summary; }
    QLabel* Banner() const { return m_banner; }
    QLabel* Picture() const { return m_picture; }
    CAnswerButtons& Buttons() { return *m_buttons; }
    const std::string& PicturePath() const { return m_strPicturePath; }
    bool Changed() const { return m_changed; }

    void OnQelemAdd();
    void OnQelemDel();
    void OnLibSave();
    void OnLoadPic();
    void OnLibAdd();
    void OnLibRen();
    void OnLibDel();
    void OnLibOutput();
    void OnLibInput();
    // Exit: saves; a file that cannot be written is told and the editor stays.
    void accept() override;
    // Esc and the close box: asks whether to save when something changed.
    void reject() override;

private:
    void OnSelchangedTree();
    void OnSelchangeLibrary(int index);
    void OnChangeQuestion();
    void AfterOpen();
    void BuildTree();
    std::string SummaryText(const std::string& heading);
    void ShowDetails(bool question);
    void ShowPicture(bool show);
    bool Save();
    void FillLibraryBox();
    std::string TypeName(int type) const;

    CExamLibrary m_library;
    std::string m_examFolder;
    int m_language;
    FileChooser m_chooser;
    AddRunner m_addRunner;
    NameRunner m_nameRunner;
    CEkcncQElem* m_pCurQuestion = nullptr;
    std::string m_strPicturePath;
    bool m_changed = false;
    bool m_filling = false;
    int m_heightWithoutPicture = 0;
    QLabel* m_banner = nullptr;
    QComboBox* m_libBox = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_defaultPicture = nullptr;
    QLabel* m_summary = nullptr;
    std::array<QWidget*, 4> m_captions{};
    QLineEdit* m_label = nullptr;
    QDoubleSpinBox* m_score = nullptr;
    QPushButton* m_picButton = nullptr;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_delete = nullptr;
    std::unique_ptr<CAnswerButtons> m_buttons;
};

// Command 32787 (question libraries) of the main menu and tool bar.
void RegisterExamLibCommand(class CServerDoc& document, QWidget* parent, bool oem);
