#pragma once
// One milling tool of the machining simulation: identity, cutting sizes, holder, colours, the
// spindle angle of the animation and the two display lists that draw it. Its stored form is the
// 240-byte record of the tool library file (tool.lib), written and read field by field.
//
// Millimetres and degrees. Drawn at the spindle nose: origin there, tool axis along -Y. The
// display lists belong to the GL context current when BuildDisplayLists ran.
#include <memory>
#include <string>
#include <vector>

class CMillingCutter {
public:
    enum Type { FLAT = 0, BALL = 1, BULL = 2, DRILL = 3, BORING = 4, TAPPING = 5, SHOULDER = 6, FACE = 7 };
    static constexpr int kTypeCount = 8;
    static constexpr int kRecordSize = 240;
    static constexpr int kNameSize = 64;

    CMillingCutter();
    // Copies every field but the display lists, which start at 0: lists are never shared.
    CMillingCutter(const CMillingCutter& other);
    CMillingCutter& operator=(const CMillingCutter&) = delete;
    // Deletes the lists that are valid (a GL context of theirs must be current when any exist).
    virtual ~CMillingCutter();

    // The key of a type in the language section "TOOL" ("FLAT" ... "FACE"); null for another type.
    static const char* TypeKey(int type);

    // Compiles the holder list (executing it once) and the body of the cutter's type (an unknown
    // type gives an empty body list). Needs the view's GL context current.
    void BuildDisplayLists();
    void DeleteDisplayLists();
    // Holder, shank and body at the spindle nose; with `animate` the spindle angle advances first.
    void Draw(bool animate);
    // One animation step by the spindle state: 1 adds 329 degrees, 2 subtracts 329 (each wrapping
    // past 360), 0 keeps the angle.
    void AdvanceSpindleAngle();
    static double NextSpindleAngle(double angle, int spindleState);

    // The name as a text (up to the first NUL).
    std::string Name() const;
    // Sets the name, cut to 63 bytes.
    void SetName(const std::string& name);

    // ---- the stored record -----------------------------------------------------------------
    // The 240 bytes of the record: unused, padding and list bytes written as zero.
    std::string RecordBytes() const;
    // Takes the fields of a record (at least 240 bytes from `bytes`); the list ids stay 0 and the
    // unused bytes are not read. A name without a NUL within its 64 bytes is cut to 63.
    void ReadRecord(const unsigned char* bytes);

    // ---- geometry the lists are built from (headless) ------------------------------------------
    // One layer of a helical flute: height above the tip, helix angle and tip scale of the
    // profile and of the core band.
    struct FluteLayer {
        double z, angle, scale, coreScale;
        bool coreInFluteColour;
    };
    // The layers of a FLAT, BALL, BULL or DRILL flute (empty for other types or n <= 0).
    std::vector<FluteLayer> FluteLayers() const;
    // The shank: from y = top down to y = bottom (negative, below the nose) with its radius, and
    // the height `bodyRef` by which Draw steps back up after it.
    struct Shank {
        double top, bottom, radius, bodyRef;
    };
    Shank ShankSpan() const;
    // The body height of the TAPPING, SHOULDER and FACE bodies: 50 above L = 100, else L/2.
    double BodyHeight() const { return m_length > 100.0 ? 50.0 : m_length / 2.0; }
    // Outline radius of step i (0..59) of a shoulder or face tooth sector, with the gullet cut in.
    double ToothOutlineRadius(int step) const;

    // ---- fields, in record order ----------------------------------------------------------
    float m_fluteColor[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float m_coreColor[4] = {0.2f, 0.2f, 0.2f, 0.5f};
    float m_insertColor[4] = {0.5f, 0.5f, 0.1f, 0.5f};
    int m_toolNumber = 0;
    double m_feedRate = 100.0;
    int m_spindleSpeed = 100;
    int m_toothCount = 5;
    double m_spindleAngle = 19.0;
    // Sense of rotation of the drawing: positive for M3, negative for M4 (not stored).
    double m_direction = 1.0;
    int m_type = BULL;
    char m_name[kNameSize] = "tool0";
    double m_cornerRadius = 3.0;
    double m_diameter = 10.0;
    double m_length = 80.0;
    unsigned m_bodyList = 0;
    unsigned m_holderList = 0;
    double m_holderLength = 45.0;
    double m_holderDiameter = 25.0;
    float m_holderColor[4] = {0.3f, 0.5f, 0.7f, 0.5f};
    float m_lugColor[4] = {0.7f, 0.0f, 0.0f, 0.5f};

private:
    void CompileHolder() const;
    void CompileHelicalFlute() const;
    void CompileBoring() const;
    void CompileTapping() const;
    void CompileToothSector(bool face) const;
};

// The tool library: the cutters of tool.lib in file order. The machining document and the tool
// library dialog share one.
class CMillingToolLibrary {
public:
    CMillingToolLibrary() = default;
    CMillingToolLibrary(const CMillingToolLibrary&) = delete;
    CMillingToolLibrary& operator=(const CMillingToolLibrary&) = delete;

    // Appends one cutter per whole record of the file; a missing file adds none, a trailing part
    // of a record is ignored. The number of cutters added.
    int Load(const std::string& path);
    // Replaces the file by the records in list order: 1, or 0 (nothing written) when the file
    // cannot be created or written.
    int Save(const std::string& path) const;
    // The cutters of the whole records of the bytes, appended.
    static int ReadBytes(const std::string& bytes, std::vector<std::unique_ptr<CMillingCutter>>& out);
    std::string Bytes() const;

    void Clear() { m_tools.clear(); }
    void Add(std::unique_ptr<CMillingCutter> cutter) { m_tools.push_back(std::move(cutter)); }
    // The first cutter with the tool number; null when none.
    CMillingCutter* Find(int toolNumber) const;

    std::vector<std::unique_ptr<CMillingCutter>> m_tools;
};

// "<program folder>/tool.lib".
std::string ToolLibraryPath();
