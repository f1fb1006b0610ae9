// The editor of the program page: its soft keys (cycle calls, marking, search), the cycle forms and
// the insert list.
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"

#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "nc/LumoCFLBuffer.h"

// ---- editor soft keys ----------------------------------------------------------------------------

void CSIEMENS802SPRGPage::EditorSoftKey(int key) {
    if (!m_bSecondRow) {
        static const int kCodes[4] = {83, 84, 60, 75};
        if (key >= 1 && key <= 4) OpenCycleForm(kCodes[key - 1]);
        return;
    }
    switch (key) {
    case 1:
        m_bSecondRow = 0;
        m_nScreen = kMarking;
        m_editor->ClearSelection();
        Indicators(1, 0);
        break;
    case 2:
        m_bSecondRow = 0;
        m_nScreen = kSearch;
        m_search.ClearKey();
        m_search.SetMode(0);
        Indicators(1, 0);
        break;
    case 3:
        if (m_search.m_strKey.empty()) break;
        if (m_search.m_nMode == 0) {
            m_editor->SearchText(m_search.m_strKey);
        } else {
            const int line = C802SPrgSearchDlg::LineIndexOf(m_search.m_strKey, g_ProgramBuffer.CountLines());
            if (line >= 0) m_editor->SetCursorLine(line);
        }
        RedrawEditor();
        break;
    case 5:
        Indicators(0, 1);
        m_nScreen = kList;
        m_bSecondRow = 0;
        SaveProgram();
        break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::MarkingSoftKey(int key) {
    switch (key) {
    case 1:
        if (m_editor->m_bMark) {
            m_editor->m_nMarkEndLine = m_editor->m_nCursorLine;
            m_editor->m_nMarkEndColumn = m_editor->m_nCursorColumn;
            m_editor->m_bMark = 0;
        } else {
            m_editor->m_nAnchorLine = m_editor->m_nMarkEndLine = m_editor->m_nCursorLine;
            m_editor->m_nAnchorColumn = m_editor->m_nMarkEndColumn = m_editor->m_nCursorColumn;
            m_editor->m_bMark = 1;
        }
        break;
    case 2:
        m_editor->DeleteSelection();
        SaveProgram();
        break;
    case 3: m_editor->Copy(); break;
    case 4:
        m_editor->Paste();
        SaveProgram();
        break;
    default: break;
    }
    RedrawEditor();
}

void CSIEMENS802SPRGPage::SearchSoftKey(int key) {
    if (key == 1 || key == 2) {
        m_search.ClearKey();
        m_search.SetMode(key - 1);
        Changed(C802SPrgSearchDlg::kTemplateId);
        return;
    }
    if (key != 5) return;
    const std::string key_text = m_search.TakeKey();
    if (key_text.empty()) return;
    if (m_search.m_nMode == 0) {
        m_editor->SearchText(key_text);
    } else {
        const int line = C802SPrgSearchDlg::LineIndexOf(key_text, g_ProgramBuffer.CountLines());
        if (line >= 0) m_editor->SetCursorLine(line);
    }
    Indicators(1, 1);
    m_nScreen = kEditor;
    m_bSecondRow = 1;
}

// ---- cycle form and insert list -------------------------------------------------------------------

void CSIEMENS802SPRGPage::OpenCycleForm(int code) {
    m_nScreen = kCycleForm;
    m_cycleEditor.SetupCycle(code);
    Changed(C802SCycleEditor::kTemplateId);
}

void CSIEMENS802SPRGPage::CloseCycleForm(bool insert) {
    m_bSecondRow = 0;
    m_nScreen = kEditor;
    Indicators(1, 0);
    if (!insert) return;
    m_editor->InsertCycleCall(m_cycleEditor.m_nCycle, m_cycleEditor.m_dR);
    SaveProgram();
}

void CSIEMENS802SPRGPage::InsertFromList() {
    const int code = m_insert.Select();
    Changed(C802SPrgInsertDlg::kTemplateId);
    auto insert = [this](const char* text, int caret) {
        m_editor->InsertText(text, caret);
        m_nScreen = kEditor;
        Indicators(1, 1);
        SaveProgram();
    };
    switch (code) {
    case 2: insert("SIN()", 4); break;
    case 3: insert("COS()", 4); break;
    case 4: insert("TAN()", 4); break;
    case 5: insert("SQRT()", 5); break;
    case 6: insert("GOTOF\n", 0); break;
    case 7: insert("GOTOB\n", 0); break;
    case 83:
    case 84:
    case 60:
    case 75:
        OpenCycleForm(code);
        Indicators(1, 1);
        break;
    case 0:
    case 82:
    case 85:
    case 94:
    case 848:
        m_nScreen = kEditor;
        Indicators(1, 1);
        break;
    default: break;
    }
}
