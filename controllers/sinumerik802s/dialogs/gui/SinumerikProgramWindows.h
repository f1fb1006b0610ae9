#pragma once
// The windows of the 802S program page drawn from their models: the program directory (3312), the
// cycle directory (3307), the cycle form (3317), the insert list (3319) and the search box (3308).
// The panel makes them hidden; the program page binds its models to them and refreshes them.
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"

#include <array>

class C802SCycleEditor;
class C802SCycleListDlg;
class C802SPrgInsertDlg;
class C802SPrgListDlg;
class C802SPrgSearchDlg;
class CColorStaticST;
class CSIEMENS802SEdit;
class CSIEMENSEdit;
class CSIMENSScrollBar;
class QFont;
class QLabel;

// Adds these windows to the panel's screen-window factory (after RegisterSinumerikDialogWindows).
void RegisterSinumerikProgramWindows();

// Two columns of eight rows with a position bar: the program and the cycle directory.
class C802STwoColumnListWindow : public CSinumerikScreenDialog {
public:
    C802STwoColumnListWindow(int templateId, const QFont& font, QWidget* parent);
    void Layout() override;

protected:
    void ShowRows(const std::string& nameHeader, const std::string& typeHeader,
                  const std::array<std::array<std::string, 2>, 8>& rows, int selected, int scrollMax, int scrollPos);

private:
    CColorStaticST* m_nameHeader = nullptr;
    CColorStaticST* m_typeHeader = nullptr;
    std::array<std::array<CColorStaticST*, 2>, 8> m_cells{};
    CSIMENSScrollBar* m_scroll = nullptr;
};

class C802SPrgListWindow : public C802STwoColumnListWindow {
public:
    C802SPrgListWindow(const QFont& font, QWidget* parent);
    void Bind(C802SPrgListDlg* model) { m_model = model; }
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    C802SPrgListDlg* m_model = nullptr;
};

class C802SCycleListWindow : public C802STwoColumnListWindow {
public:
    C802SCycleListWindow(const QFont& font, QWidget* parent);
    void Bind(C802SCycleListDlg* model) { m_model = model; }
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    C802SCycleListDlg* m_model = nullptr;
};

class C802SCycleEditorWindow : public CSinumerikScreenDialog {
public:
    C802SCycleEditorWindow(const QFont& font, QWidget* parent);
    void Bind(C802SCycleEditor* model) { m_model = model; }
    void Layout() override;
    // The open form in the new language, its values back to 0.
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    C802SCycleEditor* m_model = nullptr;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_help = nullptr;
    std::array<CColorStaticST*, 6> m_labels{};
    std::array<CSIEMENSEdit*, 6> m_fields{};
    QLabel* m_picture = nullptr;
    int m_nPicture = 0;
    CSIMENSScrollBar* m_scroll = nullptr;
};

class C802SPrgInsertWindow : public CSinumerikScreenDialog {
public:
    C802SPrgInsertWindow(const QFont& font, QWidget* parent);
    void Bind(C802SPrgInsertDlg* model) { m_model = model; }
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    C802SPrgInsertDlg* m_model = nullptr;
    QWidget* m_functions = nullptr;
    CColorStaticST* m_header = nullptr;
    std::array<CColorStaticST*, 7> m_rows{};
    QWidget* m_cycles = nullptr;
    std::array<CColorStaticST*, 5> m_cycleRows{};
};

class C802SPrgSearchWindow : public CSinumerikScreenDialog {
public:
    C802SPrgSearchWindow(const QFont& font, QWidget* parent);
    void Bind(C802SPrgSearchDlg* model) { m_model = model; }
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    C802SPrgSearchDlg* m_model = nullptr;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_label = nullptr;
    CSIEMENS802SEdit* m_input = nullptr;
};
