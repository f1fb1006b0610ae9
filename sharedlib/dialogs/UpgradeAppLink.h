#pragma once
// The update-check dialog: a worker runs the check and the dialog shows the installed and the
// newest version, and a link to the download address when a newer version exists. Closing the
// dialog cancels the check; the worker is finished before the dialog's controls go away.
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/transfer/UpdateCheck.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QPushButton;

class LUMO_API CUpgradeAppLink : public QDialog {
public:
    enum { IDD = 148, IDC_STATUS = 1112, IDC_CANCEL = 1113, IDC_LINK = 1114 };

    // Texts are CP936; dataFolder holds general.ini and tmp/update.ini.
    CUpgradeAppLink(std::string currentVersion, std::string downloadAddress, std::string dataFolder,
                    QWidget* parent = nullptr);
    ~CUpgradeAppLink() override;

    // Starts the worker once (the dialog does so when first shown).
    void StartCheck();
    bool CheckFinished() const { return m_finished; }
    // Before StartCheck only.
    void SetTimeout(std::chrono::milliseconds timeout) { m_check = std::make_unique<CUpdateCheck>(timeout); }

    QString StatusText() const;
    // The link's text and target; empty while no update is offered.
    QString LinkText() const { return m_linkLabel; }
    QString LinkTarget() const { return m_linkTarget; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Work();
    void PostStatus(const std::string& text);
    void PostLink();

    QLabel* m_status = nullptr;
    std::string m_currentVersion;
    QLabel* m_link = nullptr;
    std::thread m_worker;
    std::string m_downloadAddress;
    std::string m_dataFolder;
    QPushButton* m_cancel = nullptr;
    QString m_linkLabel;
    QString m_linkTarget;
    std::unique_ptr<CUpdateCheck> m_check;
    std::atomic<bool> m_finished{false};
};

// Deletes a stale tmp/update.ini, then shows the dialog modally until the user closes it.
LUMO_EXPORT void CheckUpdate(const char* currentVersion, const char* downloadAddress);
