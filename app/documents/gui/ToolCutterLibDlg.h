#pragma once
// The tool library dialog: the library's milling tools above, the magazine's pockets and the
// spindle below; and the add-tool and modify-tool dialogs it runs. The logic is the headless
// CToolLibraryEditor; these windows show it and ask the user.
#include "machining/tools/ToolLibraryEditor.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QGroupBox;

// Add (template 133) and modify (template 131): the same fields, the same checks.
class CToolCutterFieldsDlg : public QDialog {
    Q_OBJECT
public:
    enum Field { NUMBER, NAME, DIAMETER, RADIUS, LENGTH, SPEED, FEED, kFieldCount };
    // The type buttons by type 0..7.
    static constexpr std::array<int, 8> kTypeButtonIds = {1006, 1007, 1009, 1010, 1011, 1017, 1018, 1019};

    CToolCutterFieldsDlg(bool modify, QWidget* parent = nullptr);
    bool IsModify() const { return m_modify; }

    // In and out: the caller fills it before a modify dialog runs and reads it after OK.
    ToolCutterFields m_fields;

    void OnInitDialog();
    void OnType(int type);
    // OK: takes the fields in the dialog's order and runs the checks; false, with the warning
    // recorded and shown, when one fails or a field holds no number.
    bool TakeAndCheck();
    void accept() override;

    QLineEdit* Edit(Field field) const { return m_edits[size_t(field)]; }
    QPushButton* TypeButton(int type) const { return m_typeButtons[size_t(type)]; }

private:
    bool m_modify;
    std::array<QLineEdit*, kFieldCount> m_edits{};
    std::array<QLabel*, kFieldCount> m_labels{};
    std::array<QPushButton*, 8> m_typeButtons{};
    QGroupBox* m_typeGroup = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

class CLumoToolCutterLib : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 132;
    // The first pocket command of the pocket menu; +24 is the spindle.
    static constexpr int kFirstPocketCommand = 5901;

    CLumoToolCutterLib(CMachiningDocument& document, ToolLibMachine machine, QWidget* parent = nullptr);
    ~CLumoToolCutterLib() override;

    CToolLibraryEditor& Editor() { return m_editor; }
    QTreeWidget* ToolList() const { return m_toolDb; }
    QTreeWidget* MagazineList() const { return m_magazine; }
    QLabel* TypePicture() const { return m_picTool; }
    QPushButton* Button(int id) const;

    // The add and modify dialogs run through this (tests answer them); the dialog's exec result.
    std::function<int(CToolCutterFieldsDlg&)> m_runFieldsDialog;
    // The library file Save writes.
    std::string m_libraryPath;
    // After OK: the view redraws.
    std::function<void()> m_redraw;

    void OnInitDialog();
    void OnAddTool();
    void OnCorrectTool();
    void OnDeleteTool();
    void OnSaveToolLib();
    void OnLoadCutter();
    void OnAddToRest();
    void OnRemoveFrmRest();
    void OnAddToolToTower();
    void OnTowerPocket(int command);
    void OnToolDbItemChanged(int row);
    void accept() override;

    // A drag from the tool list: begins at a row, moves over the magazine, ends by a drop at a
    // point of the dialog.
    void BeginDrag(int row);
    void DragTo(const QPoint& dialogPoint);
    void DropAt(const QPoint& dialogPoint);
    bool IsDragging() const { return m_bDragging != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FillToolRow(int row);
    void FillMagazine();
    void RefreshMagazineRows(int a, int b);
    int MagazineRowAt(const QPoint& dialogPoint) const;
    int SelectedMagazineRow() const;
    void Show(const ToolLibMessage& message);
    void EndDrag();

    CToolLibraryEditor m_editor;
    ToolLibMachine m_machine;
    QTreeWidget* m_toolDb = nullptr;
    QTreeWidget* m_magazine = nullptr;
    QLabel* m_picTool = nullptr;
    std::vector<std::pair<int, QWidget*>> m_controls;
    int m_bDragging = 0;
    int m_pressRow = -1;
    QPoint m_pressPoint;
};

// Opens the tool library over the document; the machine hooks come from its view.
void RunToolLibraryDialog(CMachiningDocument& document, const ToolLibMachine& machine, std::function<void()> redraw,
                          QWidget* parent);
