#pragma once
// Base of the screen pages of the FANUC 0i T CRT unit: a window in the unit's page area, in the
// screen's colour, with its key-in line at the foot. Pages write the title and soft-key captions
// through the unit's screen. A page that is not built yet stays this empty page.
#include "controllers/fanuc0i/core/Fanuc0iPage.h"
#include "platform/gui/Colors.h"

#include <QFont>
#include <QWidget>

#include <string>

class CFanuc0iLineInputCtrl;

// The screen texts a page writes (CP936).
class IFanuc0iScreen {
public:
    virtual ~IFanuc0iScreen() = default;
    virtual void SetTitleText(const std::string& text) = 0;
    // Caption 1-5 over the soft keys.
    virtual void SetCaptionText(int n, const std::string& text) = 0;
    virtual kt::COLORREF ScreenColour() const = 0;
    // Soft key 1-5 drawn pressed (0: none); the prompt line's text 0-6 (6 empty).
    virtual void HighlightSoftKey(int n) {}
    virtual void ShowPromptText(int index) {}
    // The MSG page with its alarms (1), or back once none is left (0).
    virtual void ShowAlarmPage(int flag) {}
    // An alarm into the unit's list (axis -1 for none).
    virtual void PostAlarm(int number, int axis) {}
    // The title line's cells again (the sequence number follows the program cursor).
    virtual void RefreshTitleLine() {}
    // The title and the soft-key captions again, after a page changed its menu.
    virtual void RefreshSoftKeyLine() {}
    // The alarm cell of the status line ("HEAD SKP" while a program is read in).
    virtual void RefreshAlarmCell() {}
    // The title line's program number.
    virtual void SetProgramNumber(int) {}
    // The status line's info bar shown or hidden (the SYSTEM group's PMC screen hides it).
    virtual void ShowInfoBar(bool show) {}
    // The PARAMETER WRITE setting: 1 lets the parameter screen write.
    virtual int ParameterWrite() const { return 0; }
    // The screen variant (the looks: 5-8 framed).
    virtual int ScreenVariant() const { return 0; }
    // The unit's fonts: "White Rabbit" 24, Verdana 28, "Times New Roman" 14.
    enum class Font { Large, Verdana28, Times14 };
    virtual const QFont& ScreenFont(Font which) const {
        static const QFont font;
        return font;
    }
};

class CFanuc0iScreenPage : public QWidget, public IFanuc0iPage {
    Q_OBJECT
public:
    static constexpr int kKeyInHeight = 17;

    CFanuc0iScreenPage(IFanuc0iScreen& screen, int templateId, QWidget* parent);

    int TemplateId() const { return m_templateId; }
    // Places the page (hidden or not) and its key-in line.
    virtual void LayoutPage(int x, int y, int width, int height);
    CFanuc0iLineInputCtrl* KeyInLine() const { return m_keyIn; }

    // The key-in line of the pages that type.
    void TypeChar(char c) override;
    void Cancel() override;
    std::string KeyInText() const override;
    void ClearKeyIn() override;
    // Empty soft keys.
    int UpdateSoftKeys() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    IFanuc0iScreen& Screen() const { return m_screen; }

private:
    IFanuc0iScreen& m_screen;
    int m_templateId;
    CFanuc0iLineInputCtrl* m_keyIn;
};
