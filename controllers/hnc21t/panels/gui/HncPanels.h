#pragma once
// The panels of the HNC-21T screen: the soft-key labels, the submenu, the information strip with
// its input line, the position column and the summary strip. Each is a child of the controller
// window, placed by it; positions inside them are dialog units of the 8-point dialog font. The
// fonts are the window's (borrowed). Texts are CP936; the screen shows the controller's Chinese
// texts in every language.
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "platform/gui/Colors.h"

#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;
class CSimpleClockCtrl;
class QLabel;
class QRect;

namespace hnc21t {

// The five fonts the panels borrow from the window.
struct HncFonts {
    const QFont* text = nullptr;    // Times New Roman 14
    const QFont* medium = nullptr;  // Verdana 15
    const QFont* large = nullptr;   // Verdana 28
    const QFont* value = nullptr;   // Courier New 20
    const QFont* edit = nullptr;    // Courier New 14, thin
};

// The screen's colours.
constexpr kt::COLORREF kYellow = kt::RGB(255, 255, 0);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
constexpr kt::COLORREF kBlack = kt::RGB(0, 0, 0);
constexpr kt::COLORREF kBlue = kt::RGB(0, 0, 255);
constexpr kt::COLORREF kBrightGreen = kt::RGB(0, 255, 0);
constexpr kt::COLORREF kGreen = kt::RGB(0, 192, 0);
constexpr kt::COLORREF kLightGrey = kt::RGB(212, 208, 200);

// A static of the screen: its id as object name and control id, colours, borrowed font, text
// (CP936).
CColorStaticST* MakeStatic(QWidget* parent, int id, QRect r, const std::string& text, std::int64_t bk, std::int64_t ink,
                           const QFont* font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace hnc21t

// The ten soft-key labels (20419-20428) at the bottom of the screen.
class CHNC21MenuPanel : public QWidget {
public:
    static constexpr int kTemplateId = 20802;
    static constexpr int kFirstLabelId = 20419;
    CHNC21MenuPanel(QWidget* parent, const hnc21t::HncFonts& fonts);
    void SetLabels(const std::array<std::string, 10>& texts);
    // Label n (0 = F1) in the parent window's coordinates.
    QRect LabelRect(int n) const;
    CColorStaticST* Label(int n) const { return m_labels[size_t(n)]; }

private:
    std::array<CColorStaticST*, 10> m_labels{};
};

// The pop-up box of up to ten rows over a soft key.
class CHNC21Submenu : public QWidget {
public:
    static constexpr int kTemplateId = 20806;
    static constexpr int kBoxWidth = 120;
    CHNC21Submenu(QWidget* parent, const hnc21t::HncFonts& fonts);
    // Item text 0, key text 0, ..., item text 9, key text 9.
    void SetItems(const std::array<std::string, 20>& texts);
    void SetHighlight(int row);
    int GetHighlight() const { return m_selected; }
    int RowCount() const { return m_rows; }
    // 120 pixels, or wider to show the longest item and key whole.
    int BoxWidth() const { return m_width; }
    int BoxHeight() const { return m_height; }
    void HideBox();
    CColorStaticST* Item(int row) const { return m_items[size_t(row)]; }
    CColorStaticST* Key(int row) const { return m_keys[size_t(row)]; }
    // The item and key columns as wide as their longest texts, the template's at least; the box's
    // width follows.
    void FitColumns();

private:
    std::array<CColorStaticST*, 10> m_items{}, m_keys{};
    int m_rows = 0;
    int m_height = 12;
    int m_width = kBoxWidth;
    int m_selected = 0;
};

// The one-line input control: a caret drawn over the text, the text ending at a caret past the
// visible width.
class CHNC21Edit : public QWidget {
public:
    explicit CHNC21Edit(QWidget* parent);
    void SetFont(const QFont* font);
    hnc21t::InputLine& Line() { return m_line; }
    const hnc21t::InputLine& Line() const { return m_line; }
    void SetText(const std::string& text);
    void Activate();
    void Deactivate();
    bool IsActive() const { return m_active; }
    // Characters that fit the control's width.
    int VisibleChars() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    hnc21t::InputLine m_line;
    const QFont* m_font = nullptr;
    bool m_active = true;
};

// The information strip: unit and override indicators, the menu title, the message field and the
// input line.
class CHNC21CurInfoPanel : public QWidget {
public:
    static constexpr int kTemplateId = 20809;
    CHNC21CurInfoPanel(QWidget* parent, const hnc21t::HncFonts& fonts);
    void SetMenuTitle(const std::string& text);
    // A non-empty text blue on green; an empty one clears the field and its highlight.
    void SetMessage(const std::string& text);
    void SetInputText(const std::string& text, int enable);
    void ShowInput(int show);
    std::string GetInputText() const;
    double GetInputValue() const;
    // The feed, rapid and spindle overrides (factors, 1.0 = 100 %) in the order of their icons.
    void ShowOverride(double feedFactor, double rapidFactor, double spindleFactor);
    CHNC21Edit* Input() const { return m_input; }
    CColorStaticST* Title() const { return m_title; }
    CColorStaticST* Message() const { return m_message; }
    CColorStaticST* Field(int id) const;

private:
    void PlaceTitle(const std::string& text);
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_message = nullptr;
    CHNC21Edit* m_input = nullptr;
    std::array<CColorStaticST*, 7> m_fields{};  // 20545, 20535-20537, 20540-20542
};

// The position column at the right: program, block, positions, work zero, auxiliary functions.
class CHNC21StatePanel : public QWidget {
public:
    static constexpr int kTemplateId = 20803;
    static constexpr int kFirstId = 20397;
    CHNC21StatePanel(QWidget* parent, const hnc21t::HncFonts& fonts);
    void SetPositionTitle(const std::string& title);
    // X and Z formatted "%9.3f".
    void ShowPositions(const std::array<double, 2>& xz, const hnc21t::Vec3& workZeroDisplay);
    // The program name, F, S, the M code and the tool.
    void ShowAuxiliary(const hnc21t::AuxiliaryTexts& texts);
    CColorStaticST* Field(int id) const { return m_fields[size_t(id - kFirstId)]; }

private:
    std::array<CColorStaticST*, 22> m_fields{};
};

// The summary strip: logo, mode, run state, clock and the current block.
class CHNC21SummPanel : public QWidget {
public:
    static constexpr int kTemplateId = 20808;
    CHNC21SummPanel(QWidget* parent, const hnc21t::HncFonts& fonts);
    CColorStaticST* Mode() const { return m_mode; }
    CColorStaticST* RunState() const { return m_runState; }
    CColorStaticST* CurrentBlock() const { return m_block; }
    CSimpleClockCtrl* Clock() const { return m_clock; }

private:
    CColorStaticST* m_mode = nullptr;
    CColorStaticST* m_runState = nullptr;
    CColorStaticST* m_block = nullptr;
    CSimpleClockCtrl* m_clock = nullptr;
};
