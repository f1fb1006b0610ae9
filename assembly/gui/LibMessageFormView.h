#pragma once
// The lower row of the lab frame: the lab's messages (time, element, tool, text) newest first, with
// buttons that show all of them or one kind only and that clear them, or, in its other mode, the
// tool select dialog.
#include <QWidget>

#include <array>
#include <deque>
#include <string>

class CLibEleToolSelectDlg;
class QPushButton;
class QTreeWidget;

// One message; texts are CP936. Kinds: 1 normal, 2 warning, 3 error.
struct AssemblyMsg {
    std::string m_time;
    std::string m_extra1;
    int m_kind = 1;
    std::string m_element;
    std::string m_tool;
    std::string m_extra2;
    std::string m_text;
};

class CLibMessageFormView : public QWidget {
    Q_OBJECT
public:
    enum Command : int { ID_ALL = 880, ID_NORMAL = 881, ID_WARNING = 882, ID_ERROR = 883, ID_CLEAR = 884 };

    explicit CLibMessageFormView(QWidget* parent = nullptr);

    void AddMessage(const AssemblyMsg& message);
    // The list's headers and the filter buttons in the current language.
    void ApplyTexts();
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    void OnCommand(int id);
    int Filter() const { return m_filter; }
    // Colours are 0x00BBGGRR.
    void SetNormalColours(unsigned background, unsigned text);
    void SetWarningColours(unsigned background, unsigned text);
    void SetErrorColours(unsigned background, unsigned text);

    CLibEleToolSelectDlg* ToolDialog() const { return m_toolDialog; }
    const std::deque<AssemblyMsg>& Messages() const { return m_messages; }
    int RowCount() const;
    // Column 0 to 3 of a listed row (CP936), and its text colour as 0x00BBGGRR.
    std::string RowText(int row, int column) const;
    unsigned RowTextColour(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Colours {
        unsigned background, text;
    };
    void Layout();
    void Rebuild();
    void InsertRow(const AssemblyMsg& message);
    Colours ColoursOf(int kind) const;

    CLibEleToolSelectDlg* m_toolDialog;
    QTreeWidget* m_list;
    std::array<QPushButton*, 5> m_buttons{};
    Colours m_normal{0xFFFFFF, 0x008000}, m_plain{0xFFFFFF, 0x000000}, m_warning{0xFFFFFF, 0x0000FF}, m_error{0xFFFFFF, 0x0000FF};
    int m_filter = 0;
    int m_mode = 0;
    std::deque<AssemblyMsg> m_messages;  // newest first
};
