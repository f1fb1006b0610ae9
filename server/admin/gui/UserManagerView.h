#pragma once
// The users pane, right of the server's log: one row per user of the register with the online
// mark, the user name (the teacher's with its suffix), login time, client, address and the last
// message. The document's login, logout and message handling rewrite the rows; its commands 32800
// (set teacher), 32801 (force offline) and 32802 (show messages) act on the selected row. All
// calls come on the GUI thread (the document hands network events over in order).
#include "server/core/UsersPane.h"

#include <QTableWidget>

#include <string>

class CServerDoc;
class CUserMsgDlg;

class CUserManagerView : public QTableWidget, public IUsersPane {
public:
    CUserManagerView(CServerDoc& doc, QWidget* parent = nullptr);
    ~CUserManagerView() override;
    // The pane while it exists (nullptr: none).
    static CUserManagerView* Instance();

    // Rewrites every row; with rebuild the rows are made anew (offline users' columns 2-4 empty).
    void Refresh(bool rebuild, bool suppressTeacherMark) override;
    int UpdateUser(const CEkcncUser& user) override;
    void AddUserMessage(const CEkcncUser& user, const std::string& text) override;
    void ShowUserMessages();
    void SetTeacherFromSelection();
    void ForceOffline();
    void OnCommand(int command);

    // The selected row (-1: none).
    int SelectedRow() const;
    std::string CellText(int row, int column) const;
    CUserMsgDlg* MessageDialog() const { return m_messages; }

private:
    static int EntryOf(const CEkcncUser* user);
    void SetCell(int row, int column, const std::string& text);
    void FillRow(int row, bool online, bool markTeacher, bool withName);

    CServerDoc& m_doc;
    CUserMsgDlg* m_messages = nullptr;
    // The user whose messages the window shows (compared only: it may have been deleted since).
    const CEkcncUser* m_messagesUser = nullptr;
};
