#pragma once
// The messages one student sent, with the student's name and address; the users pane opens it
// without a parent and keeps it.
#include <QDialog>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

class CUserMsgDlg : public QDialog {
public:
    explicit CUserMsgDlg(QWidget* parent = nullptr);
    // CP936 texts.
    void SetUser(const std::string& userName, const std::string& address);
    void FillMessages(const std::vector<std::string>& texts);
    // Adds one line; past as many lines or bytes as a user's record keeps, the oldest go.
    void AddMessage(const std::string& text);
    QListWidget* Messages() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
    // The CP936 size of each line, oldest first, and their sum.
    std::deque<std::size_t> m_sizes;
    std::size_t m_bytes = 0;
    QLabel* m_userName = nullptr;
    QLabel* m_address = nullptr;
};

