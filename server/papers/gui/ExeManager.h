#pragma once
// The teacher's exercise editor (143) and its add dialog (173): the exercise libraries of
// Exe/Exam.ini, the exercises of the shown library, each one's label, text, answer and picture, and
// sending an exercise or its answer to chosen students. Command 32778 of the main menu.
#include "server/papers/ExerciseLibrary.h"
#include "server/papers/gui/ExamLibDlg.h"

#include <QDialog>

#include <functional>
#include <string>

class CServerDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CEXEADDDLG : public QDialog {
public:
    explicit CEXEADDDLG(QWidget* parent = nullptr);
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void OnPicture();
    void accept() override;

    std::string m_strLabel, m_strQuestion, m_strAnswer, m_strPicturePath;
    int m_nType = 0;
    QLineEdit* LabelEdit() const { return m_label; }
    QPlainTextEdit* QuestionEdit() const { return m_question; }
    QPlainTextEdit* AnswerEdit() const { return m_answer; }

private:
    FileChooser m_chooser;
    QLineEdit* m_label = nullptr;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QPushButton* m_picButton = nullptr;
    QLabel* m_picture = nullptr;
};

class CExeManager : public QDialog {
public:
    // oem: the OEM default picture in place of the standard one.
    CExeManager(CServerDoc& document, bool oem = false, QWidget* parent = nullptr);

    CExerciseLibrary& Library() { return m_library; }
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Runs the add dialog; true for OK. Tests fill it in place of the teacher.
    std::function<bool(CEXEADDDLG&)> m_addRunner;
    // Runs the name dialog for the caption; "" when cancelled.
    std::function<std::string(const std::string& caption)> m_nameRunner;
    // Chooses the students (g_SelectedUserNames); false when cancelled.
    std::function<bool(QWidget*)> m_selector;

    QComboBox* LibraryBox() const { return m_libBox; }
    QListWidget* List() const { return m_list; }
    QLineEdit* LabelEdit() const { return m_label; }
    QPlainTextEdit* QuestionEdit() const { return m_question; }
    QPlainTextEdit* AnswerEdit() const { return m_answer; }
    QLabel* Banner() const { return m_banner; }
    const std::string& PictureState() const { return m_strPicture; }
    bool Changed() const { return m_changed; }

    void OnSendExercise() { Send(140); }
    void OnSendAnswer() { Send(2); }
    void OnDeleteExercise();
    void OnAddExercise();
    void OnSaveExercise();
    void OnAddLibrary();
    void OnRenameLibrary();
    void OnDeleteLibrary();
    void OnExportLibrary();
    void OnImportLibrary();
    void OnPicture();
    // Exit: saves and closes.
    void accept() override;
    // Esc and the close box: asks whether to save when something changed.
    void reject() override;

private:
    void Send(int type);
    void SelectLibrary(int index);
    void FillLibraryBox();
    void ShowExercise();
    void ShowFields(bool shown);
    void ShowPicture(const QPixmap& picture);
    void HidePicture();
    bool SaveFiles();
    void TellUnsaved();

    CServerDoc& m_document;
    CExerciseLibrary m_library;
    FileChooser m_chooser;
    CEkcncExeElem* m_pCurExe = nullptr;
    std::string m_strPicture;
    bool m_changed = false;
    bool m_filling = false;
    int m_heightWithoutPicture = 0;
    QLabel* m_banner = nullptr;
    QComboBox* m_libBox = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_defaultPicture = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_labelCaption = nullptr;
    QLabel* m_answerCaption = nullptr;
    QLineEdit* m_label = nullptr;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QPushButton* m_picButton = nullptr;
    QPushButton* m_delete = nullptr;
};

void RegisterExeManagerCommand(CServerDoc& document, QWidget* parent, bool oem);
