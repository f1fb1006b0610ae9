#pragma once
// The G-code list beside the machining view in the tool-path measurement: one program line a row
// with its number and syntax colours, the row of a picked tool-path point marked, and a click on
// a row's number marking it and telling the view which line to highlight. Its frame is an MDI
// child that the close button does not close.
#include "app/documents/GCodeList.h"

#include <QMdiSubWindow>
#include <QTableView>

#include <functional>

class QAbstractTableModel;

class CGCodeListView : public QTableView {
    Q_OBJECT
public:
    explicit CGCodeListView(QWidget* parent = nullptr);
    ~CGCodeListView() override;

    // From the text when the name is empty, else from the file (the nc folder tried too); an
    // unreadable file is told in the current language.
    void LoadNcFile(const std::string& text, const std::string& fileName);
    void Clear();
    void SelectAll();
    void ClearSelection();
    void InvertSelection();
    void SelectToFirstLine();
    void SelectToLastLine();
    // The selected rows' program text to the clipboard, in selection order.
    void CopySelection();
    void MarkRow(int row);
    void SetProgramIndex(int index) { m_list.SetProgramIndex(index); }
    int GetProgramIndex() const { return m_list.ProgramIndex(); }
    // 0 Chinese, 1 English; another value changes nothing.
    void SetColumnTitles(int language);
    // Commands 30034 to 30039: 1 when taken.
    int OnCommand(int id);
    const CGCodeList& List() const { return m_list; }
    // A click on a row's number: the program line to highlight.
    std::function<void(int line)> m_onLineMarked;
    // After a selection change the machining view redraws.
    std::function<void()> m_redrawView;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Reset();
    void PushSelection();

    class Model;
    CGCodeList m_list;
    Model* m_model;
    bool m_pushing = false;
};

class CGCodeFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CGCodeFrame(QWidget* parent = nullptr);
    ~CGCodeFrame() override;
    CGCodeListView* View() const { return m_view; }
    // The caption of the current language.
    void ApplyCaption();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CGCodeListView* m_view;
    int m_languageListener = -1;
};

// The list frame and view while they exist (null before and after).
CGCodeFrame* GetGCodeFrame();
CGCodeListView* GetGCodeListView();
