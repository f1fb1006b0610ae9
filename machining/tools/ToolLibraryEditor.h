#pragma once
// The tool library dialog's logic, headless: the library's tools (add, modify, delete, save) and
// the magazine (placing a tool into a pocket or the spindle, the spindle change, removing, the
// tool information file). The library edits stay in the editor's own records until OK; the
// magazine acts on the machining document at once, as the machine would.
//
// Records: the editor starts from copies of the document's library. A record the document names
// (spindle or pocket) always lives in the document's library or in the editor, and the editor
// hands such records over when it ends, so the document never names a freed record.
#include "machining/document/MachiningDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMillingCutter;

// The values of the add and modify dialogs.
struct ToolCutterFields {
    int type = 0;
    int toolNo = 0;
    std::string name;
    double diameter = 0.0, radius = 0.0, length = 0.0, feed = 0.0;
    int speed = 0;
};

// The first failing check of the two dialogs' OK, as a key of section "GLOBALSTOOLCUTTER"
// ("RADIUSERR", "DIAMETERERR", "LENGTHERR", "TOOLNOERR", "TOOLPARERR"); null when all pass.
const char* CheckToolCutterFields(const ToolCutterFields& fields);

// A message for the user: section and key of the language file, with its icon.
struct ToolLibMessage {
    const char* section = nullptr;
    const char* key = nullptr;
    bool information = false;  // the information icon, else none
    explicit operator bool() const { return key != nullptr; }
};

// What the spindle change needs of the machine and its view.
struct ToolLibMachine {
    // One raise step has moved the tool to z (sound on when it moved); the view redraws.
    std::function<void(bool moved)> raiseStep;
    // The raise is over: sound off, positions pushed, view redrawn.
    std::function<void()> raiseDone;
    // The magazine plays the change from one T number to another.
    std::function<void(int fromT, int toT)> animateChange;
    // A record the document is about to name gets what the view draws it with (its lists).
    std::function<void(CMillingCutter& tool)> prepareTool;
    // Runs `release`, which frees records that may hold the view's lists, where they can go.
    std::function<void(const std::function<void()>& release)> releaseRecords;
};

class CToolLibraryEditor {
public:
    explicit CToolLibraryEditor(CMachiningDocument& document);
    // Called for every record before the document names it (the view builds its lists).
    void SetToolPreparer(std::function<void(CMillingCutter&)> prepare) { m_prepare = std::move(prepare); }
    // Without Commit: the library edits are dropped; records the document took from the
    // magazine actions stay valid.
    ~CToolLibraryEditor();
    CToolLibraryEditor(const CToolLibraryEditor&) = delete;
    CToolLibraryEditor& operator=(const CToolLibraryEditor&) = delete;

    // ---- the library ----------------------------------------------------------------------------
    int ToolCount() const { return int(m_tools.size()); }
    const CMillingCutter& Tool(int row) const { return *m_tools[size_t(row)]; }
    // A row became selected: its tool is remembered for the magazine; -1 clears the selection.
    void SelectTool(int row);
    int SelectedRow() const { return m_selectedRow; }
    int RememberedToolNo() const { return m_nSelToolNo; }
    const std::string& RememberedToolName() const { return m_strSelToolName; }

    // Appends a tool with the dialog's values (ball-nose: the corner radius is half the diameter).
    void AddTool(const ToolCutterFields& fields);
    // Whether the selected tool may be modified: "SELTOOL" without a selection, "MDFTOOL" when it
    // sits in a pocket (the spindle is not looked at). A null message allows it.
    ToolLibMessage CanModify() const;
    ToolCutterFields FieldsOf(int row) const;
    void ModifyTool(int row, const ToolCutterFields& fields);
    // Deletes the selected tool (nothing in an empty library): "SELTOOL" without a selection, "DELTOOL" while the magazine,
    // the spindle or the document holds it.
    ToolLibMessage DeleteSelected();
    // Writes the editor's records whole (beside the file, then moved over it): false when the
    // file could not be written, which keeps the file there was. The next editor starts from
    // what was written, OK or not.
    bool Save(const std::string& path);
    // OK: the slot table keeps the rows, the document's library becomes the editor's records and
    // the spindle and pockets are pointed at them by number (the later of two equal numbers);
    // raises the tool and project flags.
    void Commit();

    // ---- the magazine ---------------------------------------------------------------------------
    // P: the pockets of the magazine kind; row P is the spindle.
    int PocketCount() const;
    int SlotToolNo(int row) const;
    int SlotTNumber(int row) const;
    std::string SlotLabel(int row) const;
    // Places the remembered tool into magazine row r (a drop or the pocket menu): "TOOLEXIST" when
    // a pocket holds it, "TOOLMOUNTED" when the spindle does; a row outside 0..P changes nothing.
    ToolLibMessage PlaceTool(int row);
    // The pocket menu's entries: pockets 1..P and the spindle.
    std::vector<int> PocketMenuRows() const;
    // Changes the spindle's tool with the pocket of row w (the spindle rises first): "SELTOOL"
    // without a row, "TOOLMOUNTED" for the spindle row.
    ToolLibMessage AddToSpindle(int row, const ToolLibMachine& machine);
    // Empties row r: "REMOVETOOL" without a row; "REMOVETOOLTIP" (and still removed) when it held
    // the spindle's tool.
    ToolLibMessage Remove(int row);
    // Reads the slot records of a tool information file and points the document at the tools
    // they name; false, with nothing changed, when the file is not one.
    bool LoadToolFile(const std::string& path);

private:
    CMillingCutter* FindFirst(int toolNumber) const;
    CMillingCutter* FindLast(int toolNumber) const;
    bool OwnsRecord(const CMillingCutter* cutter) const;
    bool DocumentNames(const CMillingCutter* cutter) const;
    CMillingCutter*& DocumentEntry(int row);
    void HandOverNamedRecords();
    CMillingCutter* Prepared(CMillingCutter* tool) const;

    CMachiningDocument& m_doc;
    std::vector<std::unique_ptr<CMillingCutter>> m_tools;
    // The document's records OK replaced, kept until the editor goes (they may hold lists).
    std::vector<std::unique_ptr<CMillingCutter>> m_retired;
    std::function<void(CMillingCutter&)> m_prepare;
    int m_selectedRow = -1;
    int m_nSelToolNo = -1;
    std::string m_strSelToolName;
    bool m_committed = false;
};
