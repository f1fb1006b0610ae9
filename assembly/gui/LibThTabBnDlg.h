#pragma once
// The strip of two picture buttons in the corner of the tabbed bar: help opens a small menu
// (options, an entry without effect, about), the tutorial button hides or shows the lab's bars.
#include <QWidget>

class QMenu;
class QToolButton;

class CLibThTabBnDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int ID_HELP = 1033, ID_TUTORIAL = 1038;

    explicit CLibThTabBnDlg(QWidget* parent = nullptr);

    // The application's about box, set by the program (the lab links no application code).
    static void SetAboutAction(void (*about)());

    // The help menu's three entries (commands 1-3) in the language of the texts.
    static QMenu* BuildMenu(QWidget* owner);
    // Carries out a menu choice: 1 options, 2 nothing, 3 about; anything else does nothing.
    static void RunMenuChoice(int choice);

    void OnHelpButton();
    void OnTutorialButton();
    QToolButton* HelpButton() const { return m_help; }
    QToolButton* TutorialButton() const { return m_tutorial; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_help = nullptr;
    QToolButton* m_tutorial = nullptr;
};
