#pragma once
// The tool path of the machining view as display lists: the stippled path in its tools' colours
// and the highlighted program line over it, each compiled again only when what it shows changed
// (the points, the tool colours, the line). The points are given in the table's frame of the
// scene: (X, Z, -Y) of the machine position; the caller places that frame.
#include <array>
#include <cstdint>

class ToolPathPointStore;

class CToolPathLists {
public:
    CToolPathLists() = default;
    CToolPathLists(const CToolPathLists&) = delete;
    CToolPathLists& operator=(const CToolPathLists&) = delete;

    // The path, stippled 0xEBEB, unlit; with rapidsDashed false the rapid moves are drawn solid.
    void DrawPath(const ToolPathPointStore& points, bool rapidsDashed = true);
    // The moves of the program line (of `program`; any program when negative), thick and red over
    // everything.
    void DrawHighlight(const ToolPathPointStore& points, int line, int program = -1);
    // The lists go with the context: given back while it is current.
    void Release();
    int PathBuilds() const { return m_pathBuilds; }

private:
    using Colours = std::array<float, 25 * 3>;
    static Colours ToolColours();

    unsigned m_pathList = 0;
    uint64_t m_pathRevision = 0;
    Colours m_pathColours{};
    bool m_pathRapidsDashed = true;
    int m_pathBuilds = 0;
    unsigned m_highlightList = 0;
    uint64_t m_highlightRevision = 0;
    int m_highlightLine = -1;
    int m_highlightProgram = -1;
};
