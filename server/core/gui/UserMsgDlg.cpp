/*
 * Shows one student's messages in a list that is bounded by number of lines and by bytes.
 * FillMessages starts afresh and passes its texts through AddMessage, so the same bounds hold for
 * a whole refill and for a single new line.
 */
#include "server/core/gui/UserMsgDlg.h"

#include "platform/Codepage.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QString Text(const char* section, const char* key) { return kt::FromCp936(ServerText(section, key)); }
}  // namespace

CUserMsgDlg::CUserMsgDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("CUserMsgDlg", "TITLE"));
    auto* layout = new QGridLayout(this);
    m_userName = new QLabel(this);
    m_address = new QLabel(this);
    layout->addWidget(new QLabel(Text("CUserMsgDlg", "IDC_USER_MSG_USERNAME"), this), 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(new QLabel(Text("CUserMsgDlg", "IDC_USER_MSG_IPADRESS"), this), 1, 0);
    layout->addWidget(m_address, 1, 1);
    m_list = new QListWidget(this);
    layout->addWidget(m_list, 2, 0, 1, 2);
    auto* close = new QPushButton(Text("GENERALMSG", "IDCANCEL"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 3, 1, Qt::AlignRight);
    resize(360, 300);
}

void CUserMsgDlg::SetUser(const std::string& userName, const std::string& address) {
    m_userName->setText(kt::FromCp936(userName));
    m_address->setText(kt::FromCp936(address));
}

// List, sizes and sum are reset together; AddMessage relies on m_sizes having one entry per row,
// in the same order.
void CUserMsgDlg::FillMessages(const std::vector<std::string>& texts) {
    m_list->clear();
    m_sizes.clear();
    m_bytes = 0;
    for (const std::string& text : texts) AddMessage(text);
}

void CUserMsgDlg::AddMessage(const std::string& text) {
    m_list->addItem(kt::FromCp936(text));
    // The CP936 size is noted here because the row holds converted text, from which the bytes
    // could not be read directly.
    m_sizes.push_back(text.size());
    m_bytes += text.size();
    // As much as the user's record keeps: a student who keeps sending cannot grow the window.
    while (m_list->count() > 1 &&
           (m_list->count() > int(CServerDoc::kUserMessagesKept) || m_bytes > CServerDoc::kUserMessageBytesKept)) {
        // takeItem() hands the row over to the caller, hence the delete. With sizes 300 and 200
        // the sum falls from 500 to 200.
        delete m_list->takeItem(0);
        m_bytes -= m_sizes.front();
        m_sizes.pop_front();
    }
}
