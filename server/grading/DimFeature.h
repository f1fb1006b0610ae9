#pragma once
// The grading-standard files: one INI file per standard in "<server>/Standard_turn|Standard_mill/
// chs|enu/<name>.ini" and the index "Stnd.ini" beside them ([STNDNAME] COUNT, Name0...). Every
// operation goes to the files by path; nothing is kept between calls. Texts are CP936.
#include <array>
#include <string>
#include <vector>

// The editor's tree of one standard: a measurement row (type caption, point A, point B, arc
// radius, arc direction), its band rows (caption and number, penalty caption ":" mark) and under
// each band its axis rows ("X:upper;lower", "Y:...", "Z:...").
struct StandardRow {
    std::array<std::string, 5> columns;
    std::vector<StandardRow> children;
};

// The pieces of a text between semicolons into the slots in order; an empty piece is empty.
// Pieces beyond the slots are dropped.
void SplitFields(const std::string& text, std::string* slots, int count);

class CKtcncDimFeature {
public:
    enum { Turning = 0, Milling = 1 };
    virtual ~CKtcncDimFeature() = default;

    void SetMachineKind(int kind) { m_kind = kind; }
    int MachineKind() const { return m_kind; }

    // By the UI language: "chs" for language 0, "enu" else.
    static std::string GetFolder(int kind);
    static void GetStandardPath(std::string& path, const std::string& name, int kind);
    static void GetIndexPath(std::string& path, int kind);

    // A standard name is one safe file name (no separators, "..", ":" or control bytes).
    static bool IsGoodName(const std::string& name);

    // Count 0 and the reference point; other sections of an existing file stay.
    bool CreateStandard(const std::string& name, const std::string& refX, const std::string& refY,
                        const std::string& refZ) const;
    void ReadReference(const std::string& name, std::string& refX, std::string& refY, std::string& refZ) const;
    bool WriteReference(const std::string& name, const std::string& refX, const std::string& refY,
                        const std::string& refZ) const;
    bool WriteScore(const std::string& score, const std::string& name) const;
    void ReadScore(std::string& score, const std::string& name) const;
    // kind -1: the object's kind. The index is not touched.
    void DeleteStandard(const std::string& name, int kind = -1) const;
    // Every ".ini" of the kind's folder, the index included.
    void DeleteAllStandards() const;
    // 1 when no listed name equals the name without regard to ASCII case (the names share one file
    // then), else 0.
    int IsNameFree(const std::string& name) const;
    // At most 10000 names (a hand-edited COUNT must not keep the editor reading for hours).
    void GetNames(std::vector<std::string>& names, int kind) const;
    // COUNT and Name0... from the list (in its order), written as they are read: without regard
    // to the case of the section and keys, an existing key keeping its spelling.
    bool WriteIndex(const std::vector<std::string>& names) const;
    // Deletes the standard of every name listed in the index's section and drops the section;
    // nothing is written when COUNT is 0 or missing, and the index's own list (STNDNAME) is never
    // taken.
    void DeleteListedStandards(const std::string& section, int kind) const;

    // The standard's tree, milling or turning by the object's kind; at most 1000 measurements of
    // 100 bands each are read.
    std::vector<StandardRow> LoadTree(const std::string& name) const;
    bool SaveTree(const std::vector<StandardRow>& rows, const std::string& name) const;

private:
    int m_kind = Turning;
};
