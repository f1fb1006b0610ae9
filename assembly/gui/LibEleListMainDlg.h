#pragma once
// A library list: a vertically scrolling grid of element tiles of one kind (0 parts, 1 connectors,
// 2 components, 3 wrenches, 4 Allen keys, 5 hammers), filled from the model's library file and the
// common, standard and tool indexes, counted in the model file. It keeps each tile's units while
// the student takes elements into the view and puts them back. One scroll unit is 8 pixels.
#include <QWidget>

#include <string>
#include <vector>

class CIniFile;
class CLibEleDetailDlg;
class QScrollBar;

class CLibEleListMainDlg : public QWidget {
    Q_OBJECT
public:
    enum ScrollCode { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8 };
    static constexpr int kScrollUnit = 8;

    explicit CLibEleListMainDlg(QWidget* parent = nullptr);
    ~CLibEleListMainDlg() override;

    void FillList(int unused, const std::string& modelName, int kind, int show);
    // Every tile's name read again in the current language, after a switch; units and states stay.
    void RenewNames();
    void DeleteTiles();
    void ArrangeTiles(int width);
    void PlaceTiles();
    int CountAvailable() const;
    void PresentForDisassembly();
    void PresentForAssembly();
    int GetCount(const std::string& key) const;
    int TakeUnit(const std::string& key);
    int ReturnUnit(const std::string& key);
    // A unit taken off again goes back to its tile, which taking it had disabled.
    int ReturnTakenUnit(const std::string& key);
    void AddUnit(const std::string& key);
    void DisableTile(const std::string& key, int firstOnly);
    int GetKindOf(const std::string& name) const;
    int HasKey(const std::string& name) const;
    int HasDisplayName(const std::string& name) const;
    void SyncHighlight(const std::string& key, int select);
    void ReleaseChoice(const std::string& key, int select, int dropAll);
    void SetToolMode(int flag) { m_toolMode = flag; }

    int Kind() const { return m_kind; }
    const std::vector<CLibEleDetailDlg*>& Tiles() const { return m_tiles; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

    // Scrolling: a scroll bar code with the thumb position for the thumb codes.
    void OnVScroll(int code, int thumb = 0);
    void UpdateScrollRange();
    int ClientWidth() const;
    int ClientHeight() const;
    int VMax() const { return m_vMax; }
    int VRange() const { return m_vRange; }
    int VPos() const { return m_vPos; }
    int LineStep() const { return (m_tileHeight + m_marginY) / kScrollUnit; }
    int BarMaximum() const { return m_rows * (m_tileHeight + m_marginY) / kScrollUnit; }
    int BarPage() const { return ClientHeight() / kScrollUnit; }

    // The cut of a name at its last "*".
    static std::string KeyOfName(const std::string& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Entry {
        std::string picture, folder, name, icon, key;
        int count = 0;
        int startEmpty = 0;
    };
    std::vector<Entry> CollectEntries(const std::string& modelName, int kind) const;
    bool ReadOwnPartEntry(CIniFile& library, const std::string& item, const std::string& modelName, Entry& entry) const;
    bool ReadOwnComponentEntry(CIniFile& library, const std::string& item, const std::string& modelName, Entry& entry) const;
    bool ReadIndexEntry(CIniFile& index, const std::string& key, const std::string& source, const std::string& itemType,
                        const std::string& group, Entry& entry) const;
    void ReadToolEntry(CIniFile& tools, const std::string& section, const std::string& dir, Entry& entry) const;
    void ApplyScrollPos();
    CLibEleDetailDlg* FirstEnabled(const std::string& key) const;

    QWidget* m_area;
    QScrollBar* m_bar;
    int m_kind = 0;
    std::string m_modelName;  // of the last fill
    std::vector<CLibEleDetailDlg*> m_tiles;
    int m_rows = 0;
    int m_columns = 0;
    int m_marginX = 0, m_marginY = 0;
    int m_tileWidth = 125, m_tileHeight = 125;
    int m_vMax = -1, m_vRange = 0, m_vPos = 0, m_hPos = 0;
    std::string m_commFolder = "comm", m_stdFolder = "stdandard", m_toolsFolder = "tools";
    int m_toolMode = 0;
};
