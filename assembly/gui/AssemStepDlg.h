#pragma once
// A pop-up page that shows one local file (an HTML page or plain text) in a browser.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;

class CAssemStepDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAssemStepDlg(QWidget* parent = nullptr);

    // Remembers the path; only a file that exists is shown, anything else leaves the page as it was.
    void Navigate(const std::string& path);

    const std::string& Path() const { return m_path; }
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
    QLabel* m_static = nullptr;
    QPushButton* m_close = nullptr;
    std::string m_path;
};
