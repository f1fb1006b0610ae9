#pragma once
// One connection of the wiring lab: a plain wire between two terminals, or a multi-core cable
// whose ends are plugs (CCableSocket) read from the cable catalogue "cable.ini". It carries its
// path, its look, its ends, the teacher's fault and the exam marks, and its LINE%d keys.
#include "lab/core/LabObjectPool.h"
#include "lab/view/CableSocket.h"

#include <functional>
#include <string>
#include <vector>

class CEDeviceLinkSocket;
class CIniFile;
class CLabRenderer;
class CLibElem;

// Height of the points of the wire being laid; every new wire or cable lies 5 above the last one.
extern float g_wireDrawHeight;
// Orthogonal wiring: moved points snap to horizontal or vertical segments.
extern int g_orthoWiring;
void RaiseDrawHeight();
void AddDrawHeight(float n);

class alignas(64) CEDevicePLine {
public:
    KT_LAB_POOLED
    struct WirePoint {
        double x = 0.0, y = 0.0, z = 0.0;
        int flags = 0;  // always 0
        int id = 0;     // points sharing an id form one bend group
    };

    // Bounds of what a lab file may hold for one wire; larger counts are refused as damaged.
    static constexpr int kMaxPoints = 10000;
    static constexpr int kMaxCableEnds = 256;
    // Coordinates beyond this (or not finite) are refused as damaged.
    static constexpr double kMaxCoordinate = 1.0e7;

    // Finds a terminal by element EID and terminal name (the lab-file reader's lookup).
    using SocketResolver = std::function<CEDeviceLinkSocket*(int eid, const std::string& name)>;

    CEDevicePLine();
    virtual ~CEDevicePLine();
    CEDevicePLine(const CEDevicePLine&) = delete;
    CEDevicePLine& operator=(const CEDevicePLine&) = delete;

    // --- ends and links ------------------------------------------------------------------------
    // A plain wire takes the terminal as its first free end and sets the terminal's wired flag;
    // a cable ignores it.
    void AttachSocket(CEDeviceLinkSocket* socket);
    void ClearEnds();
    // Frees end A (first) or end B, for the next terminal the wire is attached to.
    void ReleaseEnd(bool first);
    CEDeviceLinkSocket* GetEndA() const { return m_endA; }
    CEDeviceLinkSocket* GetEndB() const { return m_endB; }
    CEDeviceLinkSocket* FindOppositeSocket(const CEDeviceLinkSocket* socket) const {
        // Plain wires are crossed on every visit of an evaluation: no call for them.
        if (!socket) return nullptr;
        if (!m_isCable) return socket == m_endA ? m_endB : socket == m_endB ? m_endA : nullptr;
        return FindOppositeCableSocket(socket);
    }
    void GetOppositeSockets(std::vector<CEDeviceLinkSocket*>& list, const CEDeviceLinkSocket* socket) const;
    void CollectLinkedSockets(std::vector<CEDeviceLinkSocket*>& list, std::vector<std::string>& names,
                              const CEDeviceLinkSocket* socket) const;
    void GetEndSockets(std::vector<CEDeviceLinkSocket*>& list, int side) const;
    bool IsLinkedToSocket(int socketId) const;
    const CCableSocket* FindCableEnd(const CEDeviceLinkSocket* socket) const;
    std::string GetSocketEntryName(const CEDeviceLinkSocket* socket) const;
    bool AreAllEndsPlugged() const;
    void GetEndOwnerTexts(std::string& label, std::string& tip, std::string& name, bool first) const;
    // Forgets every reference to the terminal (ends and plugs); the terminal is going away.
    void DetachSocket(const CEDeviceLinkSocket* socket);
    // Terminals whose wire lists hold this wire (kept by the terminal's wire operations), so that
    // a wire that goes first leaves no dangling pointer in them.
    void NoteListedBy(CEDeviceLinkSocket* socket);
    void ForgetListedBy(const CEDeviceLinkSocket* socket);

    // --- cable ends being placed ---------------------------------------------------------------
    void SelectNextEnd();
    void StepSelectedEndAction(int direction, int angle);
    void SetSelectedEndOffset(const double point[3]);
    void SetSelectedEndSocket(CEDeviceLinkSocket* socket);
    int GetSelectedEndWire() const;
    int IsSelectedEndTyped() const;
    std::string GetSelectedEndName() const;
    int GetSelectedEndSide() const { return m_selEndSide; }
    int GetSelectedEndIndex() const { return m_selEndIndex; }
    std::vector<CCableSocket>& GetLeftEnds() { return m_leftEnds; }
    std::vector<CCableSocket>& GetRightEnds() { return m_rightEnds; }
    const std::vector<CCableSocket>& GetLeftEnds() const { return m_leftEnds; }
    const std::vector<CCableSocket>& GetRightEnds() const { return m_rightEnds; }

    // --- fault and exam marks ------------------------------------------------------------------
    void SetFault() { m_faultSet = 1; SetBrokenState(1); }
    void ClearFault() { m_faultSet = 0; SetBrokenState(0); }
    void RestoreFault() { SetBrokenState(m_faultSet); }
    void SetBrokenFlag(int flag) { SetBrokenState(flag); }
    void SetBroken(int flag);
    void MarkRemoved() { m_addedMark = 0; m_removedMark = 1; SetBrokenState(1); }
    void MarkAdded() { m_removedMark = 0; m_addedMark = 1; }
    void ClearAddedMark() { m_addedMark = 0; }
    void MarkReplaced() { ++m_replaceCount; m_replaced = 1; }
    void ClearReplaced() { m_replaced = 0; }
    void SetFaultNumber(int n) { m_faultNumber = n < 0 ? 0 : n; }
    bool IsIntact() const { return m_broken == 0; }
    int IsBroken() const { return m_broken; }
    int GetLineState() const { return m_faultSet; }
    int GetDrawFlag() const { return m_faultNumber; }
    int IsAddedMark() const { return m_addedMark; }
    int IsRemovedMark() const { return m_removedMark; }
    int IsReplaced() const { return m_replaced; }
    int GetReplaceCount() const { return m_replaceCount; }

    // --- other accessors -----------------------------------------------------------------------
    int GetLineId() const { return m_lineId; }
    void SetLineId(int n) { m_lineId = n; }
    void SetSelected(int flag) { m_selected = flag; }
    int IsSelected() const { return m_selected; }
    void SetHighlighted(int flag) { m_highlighted = flag; }
    int IsHighlighted() const { return m_highlighted; }
    void ClearActivePoint() { m_activePoint = -1; }
    int GetActivePoint() const { return m_activePoint; }
    void SetActivePoint(int index) { m_activePoint = index; }
    int GetHoverPoint() const { return m_hoverPoint; }
    void SetHoverPoint(int index) { m_hoverPoint = index; }
    void SetRadius(double value) { m_radius = static_cast<float>(value); }
    float GetRadius() const { return m_radius; }
    // Packed 0x00BBGGRR; alpha becomes 0.5.
    void SetColorRGB(unsigned colour);
    unsigned GetColorRGB() const;
    const float* GetColor() const { return m_color; }
    void SetColor(const float rgba[4]);
    bool IsCable() const { return m_isCable != 0; }
    void SetCable(const std::string& name);
    std::string GetCableName() const { return m_cableName; }
    void SetCableName(const std::string& name) { m_cableName = name; }
    const std::string& GetCatalogPath() const { return m_catalogPath; }
    void SetLineNo(const std::string& text) { m_lineNo = text; }
    std::string GetLineNo() const { return m_lineNo; }
    // The owned element that holds the plug pictures of a cable (deleted with the wire).
    void SetPlugElem(CLibElem* elem);
    CLibElem* GetPlugElem() const { return m_plugElem; }
    int IsConsistent() const { return m_consistent; }
    void SetConsistent(int flag) { m_consistent = flag; }

    // --- path ----------------------------------------------------------------------------------
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<WirePoint>& GetPoints() const { return m_points; }
    std::vector<WirePoint>& GetPoints() { return m_points; }
    int NextPointId() { return m_nextPointId++; }
    // Moves the end that belongs to a terminal (or to a cable plug in it) when its element moves:
    // a plain wire moves the end nearer to `reference` to `target`.
    void MoveEndFor(const double reference[3], const double target[3], const CEDeviceLinkSocket* socket);

    // --- laying and editing the path (points get the height g_wireDrawHeight) ----------------
    // Points are (x, y, z); only x and y of the argument are used where a height is given.
    // snap: the new point makes a horizontal or vertical segment with the last one; join: it
    // takes the last point's id (one bend group).
    int AddPoint(const double point[3], int snap, int join);
    int MoveActivePoint(const double point[3], int snap);
    int MoveLastPoint(const double point[3], int snap);
    int GetFirstPoint(double out[3]) const;
    int GetLastPoint(double out[3]) const;
    int GetSecondLastPoint(double out[3]) const;
    int GetPointBeforeActive(double out[3]) const;
    void SetFirstPoint(const double point[3]);
    void SetLastPoint(const double point[3]);
    int SetSecondLastPoint(const double point[3], int index);
    // The first point for end A, the last point otherwise.
    int GetEndPointFor(double out[3], const CEDeviceLinkSocket* socket) const;
    void SetEndPointFor(const double point[3], const CEDeviceLinkSocket* socket);
    // Deletes the active point's bend group (never the first point).
    void RemoveActivePointGroup();
    // mode < 0: a bend where the user clicks on the wire; mode >= 0: a point near the end while
    // laying. 1 when a point was inserted.
    int InsertPoint(const double point[3], int mode, int keepUnselected, int beforeLast);
    int InsertPointAtActive(const double point[3], int clearActive, int keepId);
    // The point under the cursor becomes the hover point; endsOnly tests the two ends only.
    int HitTestPoint(const double point[3], int endsOnly);
    int GetHoverPoint(double out[3]) const;
    // Moves the hover point to the pointer, snapped between its neighbours while orthogonal
    // wiring is on; finish ends the drag.
    int DragHoverPoint(const double point[3], int finish);
    int MoveInnerPoints(const double delta[3]);
    // Reverses the path unless its last point already lies on the terminal at `point`.
    void OrientToEnd(const double point[3], const std::string& shape, double size, double width, double height);
    int ExtendBounds(double& minX, double& maxX, double& minY, double& maxY) const;
    // Puts the cable into its plugged terminals' wire lists and lays its first and last points
    // from the plugs (a side without plugs gets no point).
    void BuildCablePath();
    // Whether the two ends agree (same net, same level or same signal name); for a cable, that
    // none of its plugged terminals is idle. Stored as the consistent flag.
    int UpdateConsistent();
    // Draws in the pass it belongs to: 0 ordinary wires, 1 selected or highlighted ones.
    void Draw(CLabRenderer& renderer, int pass);

    // --- texts ---------------------------------------------------------------------------------
    // The texts shown for a wire (keys of section "CEDevicePLine" of the main language file).
    // oneEnd < 0 asks for both ends, 0 or more for end A alone. 1 on success.
    int GetWireLabelTexts(double start[3], double end[3], std::string& textA, std::string& textB, int oneEnd) const;
    int GetEndNames(std::string& textA, std::string& textB) const;

    // --- files ---------------------------------------------------------------------------------
    // The wire's own keys of a LINE%d section (the end keys of a plain wire are the writer's).
    void SaveWire(const std::string& section, CIniFile& file) const;
    // False with `error` set when the section is damaged; the wire is then unchanged.
    bool LoadWire(const std::string& section, CIniFile& file, std::string* error = nullptr);
    // The cable end keys (LEFTNUM, LSCK_*, RIGHTNUM, RSCK_*) over the ends the catalogue created,
    // by index; each terminal is found by EID and name. False with `error` set (the ends
    // unchanged) when a count or number is damaged.
    bool LoadCableEnds(const std::string& section, CIniFile& file, const SocketResolver& resolve,
                       std::string* error = nullptr);
    // Reads "<folder>/cable.ini" and appends its ends; false when the file cannot be read or is
    // damaged (nothing changes then).
    bool LoadCableCatalog(const std::string& folder, std::string* error = nullptr);

private:
    // The terminals that list the wire keep its state and ends beside it: told of every change.
    void TellListers();
    void SetBrokenState(int flag) {
        if (m_broken == flag) return;
        m_broken = flag;
        TellListers();
    }
    CEDeviceLinkSocket* FindOppositeCableSocket(const CEDeviceLinkSocket* socket) const;
    CCableSocket* SelectedEnd();
    const CCableSocket* SelectedEnd() const;

    // What the evaluation reads on every wire it crosses, together on the wire's first line.
    int m_isCable = 0;
    int m_broken = 0;
    CEDeviceLinkSocket* m_endA = nullptr;
    CEDeviceLinkSocket* m_endB = nullptr;
    int m_lineId = -1;

    std::vector<WirePoint> m_points;
    int m_nextPointId = 0;
    int m_selected = 0;
    int m_highlighted = 0;
    int m_hoverPoint = -1;
    int m_activePoint = -1;
    float m_color[4] = {1.0f, 0.1f, 0.1f, 1.0f};
    float m_radius = 2.0f;
    std::vector<CCableSocket> m_leftEnds;
    std::vector<CCableSocket> m_rightEnds;
    std::string m_cableName;
    std::string m_catalogPath;
    CLibElem* m_plugElem = nullptr;
    std::string m_lineNo;
    int m_selEndSide = 0;
    int m_selEndIndex = 0;
    int m_consistent = 0;
    std::vector<CEDeviceLinkSocket*> m_listedBy;
    int m_addedMark = 0;
    int m_removedMark = 0;
    int m_faultSet = 0;
    int m_replaced = 0;
    int m_faultNumber = 0;
    int m_replaceCount = 0;
};
