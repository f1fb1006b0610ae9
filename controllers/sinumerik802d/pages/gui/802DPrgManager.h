#pragma once
// The page of the 802D PROGRAM MANAGER area: the program list or the cycles directory, with the
// new, delete and copy/rename forms in front of the list. Its model (PrgManager802D) keeps the
// view and runs the program operations; the page routes the keys to it and redraws the windows
// and the soft keys after each one.
#include "controllers/sinumerik802d/Area802DPage.h"
#include "controllers/sinumerik802d/pages/PrgManager802D.h"

#include <functional>
#include <memory>

class C802DFileFormDlg;
class C802DRowsDlg;
class CSIEMENS802DCRTDlg;

class C802DPrgManager : public C802DAreaPage, public sinumerik802d::PrgManagerHost {
public:
    explicit C802DPrgManager(CSIEMENS802DCRTDlg& screen);
    ~C802DPrgManager() override;

    void KeyUp() override;
    void KeyDown() override;
    void KeyLeft() override;
    void KeyRight() override;
    void KeyPageUp() override;
    void KeyPageDown() override;
    void KeyDelete() override;
    void KeyBackspace() override;
    void KeyChar(int ch) override;
    void VerticalSoftKey(int n) override;
    void HorizontalSoftKey(int n) override;
    void RefreshPage() override { Refresh(); }
    void ResetPage() override;
    void LayoutPage() override;
    void LoadTexts() override;
    void SetProgramName(const std::string& name) override { m_programName = name; }

    void Refresh();
    sinumerik802d::PrgManager802D& Model() { return *m_model; }
    C802DRowsDlg* ListWindow() const { return m_list; }
    C802DRowsDlg* CyclesWindow() const { return m_cycles; }
    C802DFileFormDlg* NewForm() const { return m_new; }
    C802DFileFormDlg* CopyForm() const { return m_copy; }
    C802DFileFormDlg* DeleteForm() const { return m_delete; }

    // Told the file of the main program when it goes: the application's NC file flags, its path
    // and the frame's title are then no longer that program (the program installs it).
    static void SetNcFileClearSink(std::function<void(const std::string& file)> sink);

private:
    // PrgManagerHost
    void ProgramNamed(const std::string& name) override;
    void OpenInProgramArea() override;
    void MessageBox(const std::string& text) override;
    void ClearNcFileFlags(const std::string& file) override;
    void SetProgramModified() override;

    void UpdateSoftKeys();
    void ShowRows();
    void ShowForms();

    CSIEMENS802DCRTDlg& m_screen;
    C802DRowsDlg* m_list = nullptr;
    C802DRowsDlg* m_cycles = nullptr;
    C802DFileFormDlg* m_new = nullptr;
    C802DFileFormDlg* m_copy = nullptr;
    C802DFileFormDlg* m_delete = nullptr;
    std::unique_ptr<sinumerik802d::PrgManager802D> m_model;
    std::string m_programName;
};
