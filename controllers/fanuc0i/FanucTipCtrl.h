#pragma once
// The G-code tip under the program text of the FANUC program screens: the syntax of the G word
// under the cursor, or the title of a G code being typed over the title of the next one, on black.
#include "controllers/fanuc0i/core/GCodeTips.h"
#include "ui/ColorStaticST.h"

#include <string>

class CFanucTipCtrl : public CColorStaticST {
    Q_OBJECT
public:
    explicit CFanucTipCtrl(QWidget* parent = nullptr);
    // The milling unit's table: milling syntax, the titles of section "MillGCodeTips" of the
    // FANUC page texts in the session's language.
    void UseMillingTable();

    int IsKnownGCode(const std::string& text, int& code) const { return m_table.IsKnownGCode(text, code); }
    void GetTitle(std::string& text, int code) const { m_table.GetTitle(text, code); }
    void GetNextTitle(std::string& text, int code) const { m_table.GetNextTitle(text, code); }
    void GetSyntax(std::string& text, int code) const { m_table.GetSyntax(text, code); }

    void ShowTip(int code, bool syntaxForm);
    // The program screen's update: a key-in line starting with G shows that code's titles when it
    // is known and changes nothing when not; otherwise `code` in its form.
    void UpdateTip(const std::string& keyIn, int code, bool syntaxForm);
    const std::string& TipText() const { return m_tip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CGCodeTipTable m_table;
    std::string m_tip;
};
