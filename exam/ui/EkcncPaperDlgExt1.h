#pragma once
// The candidate panel beside the exam-paper dialog: name, unit, examination number and seat of
// the candidate texts of the run, refilled each time it is shown; what is typed goes into them. Return and Escape never close it.
// It has no caption but a sizing border of its own, so the candidate can widen it for long texts.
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
    // Width of the sizing border around the client area, in pixels.
    static constexpr int kBorder = 4;
    enum : int { IDC_NAME_STATIC = 415, IDC_NAME = 419 };

    explicit CEkcncPaperDlgExt1(QWidget* owner);
    ~CEkcncPaperDlgExt1() override;

    // The edits from the candidate texts.
    void Refill();
    // The labels from section PAPERDLGEXT.
    void LoadCaptions();
    QLineEdit* Edit(int index) const { return m_edits[size_t(index)]; }
    QLabel* Label(int index) const { return m_labels[size_t(index)]; }
    // Which edges a press at `point` (panel coordinates) drags; none inside the client area.
    Qt::Edges BorderEdges(QPoint point) const;

protected:
    void accept() override {}
    void reject() override {}
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static void RegisterTemplate();

    CDlgFontChanger m_fontChanger;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_edits{};
    Qt::Edges m_dragEdges;
    QPoint m_dragStart;    // global position of the press
    QRect m_dragGeometry;  // geometry at the press
};
