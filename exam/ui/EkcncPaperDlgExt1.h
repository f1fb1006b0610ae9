#pragma once
// The candidate panel beside the exam-paper dialog: name, unit, examination number and seat of
// the candidate texts of the run, refilled each time it is shown. Return and Escape never close it.
#include "platform/gui/MessageWindow.h"
#include "ui/DlgFontChanger.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

class CEkcncPaperDlgExt1 : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kTemplate = 521;
    enum : int { IDC_NAME_STATIC = 415, IDC_NAME = 419 };

    explicit CEkcncPaperDlgExt1(QWidget* owner);
    ~CEkcncPaperDlgExt1() override;

    // The edits from the candidate texts.
    void Refill();
    // The labels from section PAPERDLGEXT.
    void LoadCaptions();
    QLineEdit* Edit(int index) const { return m_edits[size_t(index)]; }
    QLabel* Label(int index) const { return m_labels[size_t(index)]; }

protected:
    void accept() override {}
    void reject() override {}

private:
    static void RegisterTemplate();

    CDlgFontChanger m_fontChanger;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_edits{};
};
