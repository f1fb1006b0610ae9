#pragma once
// The main frame's status bar: pane 0 stretches and shows the coloured message (mode 1 blue,
// 2 red, any other value the bar's text colour); panes 1 .. 4 carry the workpiece, relative and
// absolute position and controller texts. Pane 4 can host the controller list.
#include "platform/gui/Colors.h"
#include "ui/StatusPanes.h"

#include <QStatusBar>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QLabel;

class CLumoStatusBar : public QStatusBar, public CStatusPanes {
    Q_OBJECT
public:
    static constexpr int kPanes = 5;
    // Indicator ids of the panes, in order.
    static constexpr std::array<int, kPanes> kIndicators = {30225, 30223, 30221, 30222, 30224};
    static constexpr std::array<int, kPanes> kWidths = {0, 190, 200, 200, 160};

    explicit CLumoStatusBar(QWidget* parent = nullptr);

    // Stores the mode and the text (CP936) and repaints the bar.
    void SetMessage(const std::string& text, int mode);
    const std::string& Message() const { return m_message; }
    int MessageMode() const { return m_mode; }
    // The colour pane 0 draws its message in.
    QColor MessageColor() const;
    // The message pane (for tests that read its pixels).
    QWidget* MessagePane() const { return m_messagePane; }
    QString PaneText(int index) const;

    // CStatusPanes
    QWidget* Bar() const override { return const_cast<CLumoStatusBar*>(this); }
    int CommandToIndex(int paneId) const override;
    QRect GetItemRect(int index) const override;
    void SetPaneText(int index, const QString& text) override;

    // A pane's width in pixels (panes 1 .. 4).
    void SetPaneWidth(int index, int width);
    // A control over a pane, kept there as the bar is laid out.
    void HostControl(QWidget* control, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceHosted();

    std::string m_message;
    std::vector<std::pair<QWidget*, int>> m_hosted;
    int m_mode = 1;
    QWidget* m_messagePane;
    std::array<QLabel*, kPanes> m_panes{};
};
