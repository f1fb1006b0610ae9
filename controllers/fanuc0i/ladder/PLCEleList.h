#pragma once
// The ladder sheet of the PMC ladder projects: cells eight to a row, the 56-cell window over
// them, the element group templates of "fanuc0im/plcele.txt" and the project files
// ("PLC_PROJECT/<n>.plc", "test.plc") it writes and reads. Display and editing data only; nothing
// evaluates it.
#include "controllers/fanuc0i/ladder/FunctionElementList.h"
#include "controllers/fanuc0i/ladder/PLCEleImage.h"

#include <string>
#include <string_view>
#include <vector>

class CPLCEleList {
public:
    static constexpr int kWindowCells = 56;
    static constexpr int kSheetCells = 800;
    static constexpr int kCellsPerRow = 8;
    static constexpr size_t kMaxText = 511;
    static constexpr size_t kMaxLine = 255;

    // One item of an element group template.
    struct TemplateItem {
        unsigned char currentElement = 0;
        int contentunit = 0;
        int lastElementType = 0;
        int colindex = 0;
        std::string textinfo;
        int code = 0;
        std::string lcrpos;
        std::string tmrpos;
        int isedit = 0;
    };
    // plcrowele: a multi-cell element, rows x columns items in row-major order.
    struct ElementGroup {
        int id = 0;
        int columns = 0;
        int rows = 0;
        std::vector<TemplateItem> items;
    };
    struct PaletteEntry {
        int flag = 1;
        std::string name;
        int code = 0;
    };

    // Reads the program folder's template file.
    CPLCEleList();
    explicit CPLCEleList(const std::string& templatePath);

    // The group templates of the file; a missing file is told by its path and "不存在!".
    void LoadElementGroups(const std::string& path);
    // The same from the file's text. A header that is not three integers, a group of more than
    // 56 cells and a group the text ends inside are left out.
    void ParseElementGroups(std::string_view text);
    static TemplateItem ParseTemplateItem(std::string_view line);

    // Palette entries, the 56 window cells and 800 sheet cells; false (a message box) without a page.
    bool InitPanel(const void* parent, int count, int cellWidth, int cellHeight, int columns, int firstId, int top, int left);
    // True once InitPanel has built the cells.
    bool HasPanel() const { return !m_window.empty(); }
    void ClearAll();
    bool SaveProjectFile(const std::string& path) const;
    // A file that cannot be read changes nothing; cells without a section keep what they hold.
    // replace: the sheet is emptied first, once the file has been read as a project (it has its
    // count section); anything else leaves the sheet as it was.
    bool LoadProjectFile(const std::string& path, bool replace = false);
    void AppendCells(int n);
    int FindPaletteCode(int code) const;

    // The sheet's editing: the cursor over the 56 window cells (leaving the window scrolls it),
    // placing a code or an element group at the cursor, a text into a cell, deleting the element
    // under the cursor, and inserting or deleting a row of eight cells at the cursor.
    void CursorUp();
    void CursorDown();
    void CursorLeft();
    void CursorRight();
    void ScrollDown();
    void ScrollUp();
    void MarkCursorCell();
    void PlaceElement(int selectionKind, int code, int command);
    void SetCellText(int windowIndex, int code);
    void DeleteElement();
    void InsertRow();
    void DeleteRow();
    int CursorSheetIndex() const { return topRow * kCellsPerRow + cursorIndex; }

    const std::vector<ElementGroup>& Groups() const { return m_groups; }
    const std::vector<PaletteEntry>& PaletteEntries() const { return m_palette; }
    std::vector<CPLCEleImage>& SheetCells() { return m_sheet; }
    const std::vector<CPLCEleImage>& WindowCells() const { return m_window; }
    // Window cell i (0-55), null before InitPanel or out of range.
    CPLCEleImage* WindowCell(int i) { return i >= 0 && size_t(i) < m_window.size() ? &m_window[size_t(i)] : nullptr; }
    int CellWidth() const { return cellWidth; }
    int CellHeight() const { return cellHeight; }
    int TopRow() const { return topRow; }

    int elementCode = 0;
    std::string keyInText;
    int absoluteIndex = 0;
    int cursorIndex = 0;
    std::vector<ladder::FunctionElement> functionElements;

private:
    void ShowSheetFromTop();
    // The window cells show the sheet from topRow on.
    void RefreshWindow();
    // A window cell and the sheet cell it shows take the same element.
    void SetBoth(int windowIndex, const CPLCEleImage& element);
    int previousCursor = 0;
    int cursorRow = 0, cursorColumn = 0;

    int topRow = 0;
    int paletteRows = 0, columns = 8, paletteCount = 0;
    int cellWidth = 0, cellHeight = 0, left = 0, top = 0;
    std::vector<ElementGroup> m_groups;
    std::vector<PaletteEntry> m_palette;
    std::vector<CPLCEleImage> m_window;
    std::vector<CPLCEleImage> m_sheet;
};
