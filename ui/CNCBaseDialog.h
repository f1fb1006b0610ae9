#pragma once
// Base of the FANUC CRT/MDI units and machine operator panels: a bitmap face loaded from a file
// that also fixes the window's size, dragging by the body, no context menu, and the state shared
// by all such windows for a panel that follows its CRT unit (dock mode, position lock, left button
// held) with the shared popup menu that carries the two check marks.
#include "platform/TextFormat.h"
#include "platform/gui/MessageWindow.h"

#include <QDialog>
#include <QPixmap>

#include <initializer_list>
#include <string>
#include <string_view>

class QMenu;

class CCNCBaseDialog : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kCmdDockMode = 45575;
    static constexpr int kCmdPositionLock = 45576;
    static constexpr int kMenuDockMode = 111111;
    static constexpr int kMenuPositionLock = 111112;

    // The template identifier is not kept: the derived windows build their own.
    explicit CCNCBaseDialog(int templateId = 0, QWidget* parent = nullptr);
    ~CCNCBaseDialog() override;

    // Loads the face at its own size and resizes the window to it; false (nothing changed) when
    // the file cannot be loaded.
    bool LoadBackground(const std::string& path);
    // "%s\\bk.bmp" style formats; the path may use either separator.
    bool LoadBackgroundFormat(std::string_view format, std::initializer_list<kt::FormatArg> args);
    const QPixmap& Background() const { return m_background; }

    // Moves a panel beside its CRT unit; nothing here.
    virtual void DockToCRT() {}

    // The state shared by all windows of the class.
    static bool DockMode();
    static bool PositionLock();
    static bool LeftButtonHeld();
    // The shared popup menu (made on first use); its actions carry the item number as data.
    static QMenu* SharedPopupMenu();
    static bool IsMenuItemChecked(int item);

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static void CheckMenuItem(int item, bool checked);

    QPixmap m_background;
    QPoint m_dragOffset;  // press position relative to the window's top-left, while dragging
    bool m_dragging = false;
};
