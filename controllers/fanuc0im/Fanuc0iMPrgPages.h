#pragma once
// The milling unit's PROG views of EDIT, MEM and MDI: the program text control (the FANUC-M
// program word by word, the cursor word in EDIT, the executing block as a band elsewhere) with
// its G-code tip, and the MDI page (the MDI program control over the modal G codes and the F, S,
// M, T, H and D values). The word rules are fanuc0im::CWordEditor's; these only draw and hand
// the keys on.
#include "controllers/fanuc0im/program/ProgramTexts.h"
#include "controllers/fanuc0im/program/WordEditor.h"
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class CFanucTipCtrl;

// What the views ask of the CRT unit.
struct Fanuc0iMPrgContext {
    std::function<std::string()> keyInText;
    std::function<int()> variant;
    std::function<bool()> prgPageShown;  // the PROG page is the active page
    std::function<void(int code, bool shortForm)> showGCodeTip;  // the program text page's tip
};

// Paints one word editor's layout.
class CFanuc0iMTextCtrl : public CColorStaticST {
    Q_OBJECT
public:
    CFanuc0iMTextCtrl(const Fanuc0iMPrgContext& context, bool mdi, QWidget* parent);
    void Attach(fanuc0im::CWordEditor* editor, CFanucTipCtrl* tip) { m_editor = editor, m_tip = tip; }
    static QFont OemFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The MDI program on the small screens, character by character.
    void PaintCharacters(QPainter& p, int variant, int lineHeight, int charWidth, int ascent);
    const Fanuc0iMPrgContext& m_context;
    bool m_mdi;
    fanuc0im::CWordEditor* m_editor = nullptr;
    CFanucTipCtrl* m_tip = nullptr;
};

class CFanuc0iMPrgPage : public QWidget, public fanuc0im::IWordEditorHost {
    Q_OBJECT
public:
    explicit CFanuc0iMPrgPage(Fanuc0iMPrgContext context, QWidget* parent = nullptr);
    ~CFanuc0iMPrgPage() override;

    void Layout();
    fanuc0im::CWordEditor& Editor() { return *m_editor; }
    CFanucTipCtrl& Tip() { return *m_tip; }
    void CursorUp();
    void CursorDown();
    void SearchSequenceNumber() { m_editor->SearchSequenceNumber(); }
    void RewindCursor();
    // A G code being typed goes before the word under the cursor (`code`, -1 none).
    void ShowGCodeTip(int code, bool shortForm);
    // The program text changed under the control (a program loaded): cursor to the start.
    void ResetCursor();
    // A failed write keeps the buffer and says so; the test hook reads the last warning.
    static bool WriteProgramFile(const std::string& path, const std::string& text);

private:
    std::string KeyInText() const override { return m_context.keyInText(); }
    bool SequenceNumbersOn() const override;
    bool InMemMode() const override;
    bool InEditMode() const override;
    bool HasProgramFile() override;
    void NoProgramMessage() override;
    void StoreChange() override;
    void Repaint() override;

    Fanuc0iMPrgContext m_context;
    fanuc0im::CBufferText m_text;
    std::unique_ptr<fanuc0im::CWordEditor> m_editor;
    CFanuc0iMTextCtrl* m_ctrl = nullptr;
    CFanucTipCtrl* m_tip = nullptr;
};

class CFanuc0iMMdiPage : public QWidget, public fanuc0im::IWordEditorHost {
    Q_OBJECT
public:
    explicit CFanuc0iMMdiPage(Fanuc0iMPrgContext context, QWidget* parent = nullptr);
    ~CFanuc0iMMdiPage() override;

    void Layout();
    void ShowModalState();
    void ApplyColors();
    fanuc0im::CWordEditor& Editor() { return *m_editor; }
    fanuc0im::CMdiText& Text() { return m_text; }
    void Reset();
    void SetExecutingLine(int n) { m_editor->SetExecutingLine(n); }
    // The MDI program translated into `points`: 1 when there is something to run.
    int PrepareRun(class ToolPathPointStore& points);
    // The texts of the modal fields: 16 G fields, then F, S, M, T, H, D.
    std::string FieldText(int n) const;

private:
    std::string KeyInText() const override { return m_context.keyInText(); }
    bool SequenceNumbersOn() const override;
    bool InMemMode() const override { return false; }
    bool InEditMode() const override { return true; }
    void Repaint() override;

    Fanuc0iMPrgContext m_context;
    fanuc0im::CMdiText m_text;
    std::unique_ptr<fanuc0im::CWordEditor> m_editor;
    CFanuc0iMTextCtrl* m_ctrl = nullptr;
    std::array<CColorStaticST*, 16> m_gFields{};
    std::array<CColorStaticST*, 6> m_labels{};
    std::array<CColorStaticST*, 6> m_values{};
    QFont m_font;
    bool m_ranOnce = false;  // an MDI program has run: the values count from then on
};
