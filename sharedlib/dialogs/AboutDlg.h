#pragma once
// The about box of both programs: the program's icon, the title, the body text the caller made
// (version and build time), the support mail and web links, and the company text.
#include "sharedlib/dialogs/LumoDialog.h"

class CHyperLinkMailMe;
class QLabel;

class LUMO_API AboutDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1657;
    static constexpr int IDI_LIBRARY = 1663;

    explicit AboutDlg(QWidget* parent = nullptr);

    // CP936 texts, set before the box opens.
    std::string m_strTitle;
    std::string m_strBody;
    std::string m_strMail;
    std::string m_strCompany;
    std::string m_strWeb;

    CHyperLinkMailMe* MailLink() const { return m_mailLink; }
    CHyperLinkMailMe* WebLink() const { return m_webLink; }
    QLabel* Icon() const { return m_icon; }

protected:
    bool OnInitDialog() override;

private:
    QLabel* m_body;
    QLabel* m_company;
    CHyperLinkMailMe* m_mailLink;
    CHyperLinkMailMe* m_webLink;
    QLabel* m_icon = nullptr;
};
