#pragma once
// The program display of the FANUC 0i T PROG page: at most nine rows of the program text buffer,
// letters white, other characters yellow, the end-of-block ";" and what follows it green; the
// cursor line highlighted outside EDIT, the cursor word in EDIT, where the rows scroll sideways so
// that the word stays in view. The editing is CFanuc0iPrgEditor's; nothing is drawn while the unit
// shows another page.
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"
#include "ui/ColorStaticST.h"

#include <functional>

class CLumoCFLBuffer;
class QPainter;

// The program displays' console font on the painter, with its line height and character width.
void UseConsoleFont(QPainter& painter, int& lineHeight, int& charWidth);

class CFanuc0iPrgCtrl : public CColorStaticST {
    Q_OBJECT
public:
    static constexpr int kEditMode = 25;

    CFanuc0iPrgCtrl(CLumoCFLBuffer& buffer, IFanuc0iPrgEditorHost& host, QWidget* parent = nullptr);

    CFanuc0iPrgEditor& Editor() { return m_editor; }
    // Whether the unit shows its PROG page (nothing is drawn otherwise).
    void SetShownSource(std::function<bool()> shown) { m_shown = std::move(shown); }
    // The G code of the word under an EDIT cursor (-1 for none), for the tip line.
    void SetTipSink(std::function<void(int code)> sink) { m_tipSink = std::move(sink); }
    void SetWindowPos(int x, int y, int width, int height);
    void ShowBlock(int code) {
        m_editor.ShowBlock(code);
        update();
    }
    int LinesPerPage() const { return m_editor.VisibleRows(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CLumoCFLBuffer& m_buffer;
    CFanuc0iPrgEditor m_editor;
    std::function<bool()> m_shown;
    std::function<void(int)> m_tipSink;
};
