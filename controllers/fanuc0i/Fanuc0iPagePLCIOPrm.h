#pragma once
// The PMC I/O PROGRAM screen: DEVICE, FUNCTION, DATA KIND and FILE NO. in two rows each, the soft
// keys of the current item, and the status line that shows "I/O WRITE ERROR 30".
#include "controllers/fanuc0i/pmc/PmcIoProgram.h"

#include <QWidget>

#include <functional>
#include <string>

class CSkinListCtrl;
class CColorStaticST;

class CFanuc0iPagePLCIOPrm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8990;

    struct Host {
        std::function<void(int n, const std::string& caption)> setCaption;  // 1-5, 6 the empty one, 7 "+"
        std::function<void(const std::string& title, const std::string& program, const std::string& sequence)> setHeader;
        std::function<std::string()> takeKeyIn;  // read, then cleared
        fanuc0i::CPmcIoProgram::Host project;    // WRITE and READ of the ladder project
    };
    CFanuc0iPagePLCIOPrm(Host host, QWidget* parent);

    void OnInitDialog(const std::string& path = {});
    void SetPageFont(const QFont& font);
    void DrawList();
    void UpdateSoftKeys();
    void UpdateHeader();
    void OnExec();
    void OnCancelExec();
    void OnChoose(int n);
    void OnCursorUp();
    void OnCursorDown();
    void OnCursorLeft();
    void OnCursorRight();
    void OnInput();

    fanuc0i::CPmcIoProgram& Program() { return m_program; }
    CSkinListCtrl& List() { return *m_list; }
    const std::string& StatusText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Host m_host;
    fanuc0i::CPmcIoProgram m_program;
    CSkinListCtrl* m_list;
    CColorStaticST* m_status;
};
