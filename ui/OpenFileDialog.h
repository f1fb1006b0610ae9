#pragma once
// The file dialog of part programs, projects, tool, workpiece and fixture files: Qt's own (not the
// desktop's) file dialog with a pane below it that previews the file under selection. Filters are
// given in the system's form "Text|*.nc;*.cnc|Text|*.pj||".
#include <QFileDialog>

#include <QIcon>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;

class COpenFileDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 207;
    static constexpr int IDB_ICONS = 213;
    static constexpr int kProgramLines = 300;
    static constexpr int kToolRecordSize = 72;
    // A previewed line is cut here.
    static constexpr int kPreviewLineBytes = 4096;

    // flags: the system's OFN_ bits; hide read-only (4) and overwrite prompt (2) are what the
    // callers pass.
    COpenFileDialog(bool open, const QString& defaultExt, const QString& fileName, unsigned flags,
                    const QString& filter, QWidget* parent = nullptr);

    // The selection changed to this path (empty: nothing selected).
    void OnFileNameChange(const QString& path);
    // The file type changed; the filter index counts from 1.
    void OnTypeChange();

    QListWidget* SummaryList() const { return m_summary; }
    QPlainTextEdit* TextPane() const { return m_textPane; }
    QLabel* MessagePane() const { return m_messagePane; }
    int FilterIndex() const { return m_filterIndex; }
    // The text preview as built, CP936 with CR LF line ends.
    const std::string& PreviewText() const { return m_previewText; }
    // Filters beyond four give each type its own pane; fewer always show the text pane.
    int MaxCustFilter() const { return m_maxCustFilter; }
    void SetMaxCustFilter(int value) { m_maxCustFilter = value; }
    // Path of the chosen file after an accepted run.
    QString GetPathName() const;

private:
    void ShowPanes(bool list, bool text, bool message);
    void SetPreviewText(std::string text);
    void ShowOpenError(const QString& path);
    bool PreviewProject(const QString& path);
    bool PreviewProgram(const QString& path);
    bool PreviewTools(const QString& path);
    bool PreviewWorkpiece(const QString& path);
    bool PreviewFixture(const QString& path);

    QListWidget* m_summary;
    QPlainTextEdit* m_textPane;
    QLabel* m_messagePane;
    QStringList m_filters;
    int m_filterIndex = 1;
    int m_maxCustFilter = 0;
    std::string m_previewText;
    std::vector<QIcon> m_icons;
};
