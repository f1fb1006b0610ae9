#pragma once
// One terminal of a lab element: where it sits on the element picture, the signal it is defined
// for (from the element's terminal list), the wires attached to it and what it carries at run time.
//
// Carried values: -10000.0 means none and any value not above -9999 counts as none. Kinds (both
// the defined signal kind and the carried kind): 0 AC power, 1 DC power, 2 and 3 signals, 4 the
// "R" kind without magnitude, 5 ground, 6 multi-pin connector, 7 general-purpose terminal,
// 8 nothing, -1 undefined; a lower kind dominates a higher one where values meet.
//
// Texts are CP936 bytes. Terminal ids are run-time numbers, never stored.
#include "lab/core/LabObjectPool.h"
#include "lab/view/WireList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CLibElem;
class CEDevicePLine;
class CLabRenderer;

class alignas(64) CEDeviceLinkSocket final {
public:
    KT_LAB_POOLED
    static constexpr double kNoValue = -10000.0;
    static constexpr double kNoneLimit = -9999.0;  // values not above this count as none
    static constexpr int kMaxNameBytes = 32;
    // The name stamp of carried names once all stamps are used: compared by their text.
    static constexpr uint32_t kNamesUnstamped = 0xFFFFFFFFu;
    static constexpr int kMaxLevels = 5;
    // Pin slots of one connector; larger pin counts in a terminal list are refused.
    static constexpr int kMaxPins = 512;

    enum Kind : int {
        KIND_UNDEFINED = -1,
        KIND_AC = 0,
        KIND_DC = 1,
        KIND_SIGNAL2 = 2,
        KIND_SIGNAL = 3,
        KIND_R = 4,
        KIND_GROUND = 5,
        KIND_CONNECTOR = 6,
        KIND_GENERAL = 7,
        KIND_NONE = 8,
    };
    enum Direction : int { DIR_INPUT = 0, DIR_OUTPUT = 1, DIR_BOTH = 2, DIR_UNDEFINED = 3 };

    explicit CEDeviceLinkSocket(CLibElem* owner);
    // Nothing derives from a terminal: without a table of virtual functions its first cache
    // line holds all that an evaluation pass reads.
    ~CEDeviceLinkSocket();
    CEDeviceLinkSocket(const CEDeviceLinkSocket&) = delete;
    CEDeviceLinkSocket& operator=(const CEDeviceLinkSocket&) = delete;

    // Trace line of the terminal on the given channel (discarded unless the trace sink listens).
    void Dump(const std::string& channel);

    // --- identity and definition -------------------------------------------------------------
    // id > 0 is stored; otherwise the next number of the program-wide terminal counter.
    void SetId(int id);
    int GetId() const { return m_id; }
    static int GetLastId();
    // The owning element's EID (0 without owner).
    int GetOwnerElem() const;
    CLibElem* GetOwner() const { return m_owner; }

    void SetPosition(const double point[3]);
    void GetPosition(double point[3]) const;
    const double* GetPositionPtr() const { return m_position; }
    void SetSize(double diameter) { m_size = diameter; }
    double GetSize() const { return m_size; }
    // First argument the y extent, second the x extent.
    void SetRectSize(double height, double width);
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetShape(const std::string& shape) { m_shape = shape; }
    const std::string& GetShape() const { return m_shape; }

    // The terminal name, cut to 32 bytes on a CP936 character boundary.
    void SetLabel(const std::string& name);
    std::string GetName() const { return m_name; }
    const std::string& GetNameRef() const { return m_name; }

    // Parses the five definition fields of a terminal-list line: type, direction, signal, values,
    // label. Returns false (the terminal unchanged) when a connector names more than kMaxPins pins.
    bool LoadDefinition(const std::string& type, const std::string& direction, const std::string& signal,
                        const std::string& values, const std::string& label);

    // Without owner the display label; with owner "<owner tip or name>-<label>".
    std::string FormatFullName(bool withOwner) const;
    void GetEndTexts(std::string& labelOut, std::string& tipOut, std::string& nameOut) const;
    const std::string& GetLabel() const { return m_label; }

    // --- wires (borrowed) ----------------------------------------------------------------------
    // Appends the wire and lets it record this terminal as one of its ends.
    void AddWire(CEDevicePLine* wire);
    // Appends only when absent, without the attach step.
    void AddWireUnique(CEDevicePLine* wire);
    // 1 when a wire was removed. The wired flag goes when no wire is left.
    int RemoveWire(CEDevicePLine* wire);
    bool HasWires() const { return !m_wires.empty(); }
    int GetWireCount() const { return static_cast<int>(m_wires.size()); }
    CEDevicePLine* GetWire(int index) const;
    const WireList& GetWires() const { return m_wires; }
    // The wires with what the evaluation asks of them from here (intact, cable, far terminal).
    WireList::Entries WireEntries() const {
#ifndef NDEBUG
        CheckWireTags();
#endif
        return m_wires.GetEntries();
    }
    // The terminal at the other end of an intact plain wire of this terminal, else null.
    static CEDeviceLinkSocket* IntactPlainFar(const WireList::Entry& e) {
        return e.Intact() && !e.Cable() ? e.Far() : nullptr;
    }
    // After the ends or the state of `wire` changed: its entries here follow.
    void RefreshWire(const CEDevicePLine* wire);
    void SetWired(int flag) { m_wired = flag; }
    int IsWired() const { return m_wired; }

    // --- pin slots (connectors) --------------------------------------------------------------
    void InitPinSlots(int count);
    void ClearPinSlots();
    int SetPinSlot(int id, int index);
    // Releases one pin (by id, else by index); with clearValue the terminal also loses its value.
    int FindLink(int id, int index, int clearValue);
    int GetPinCount() const { return static_cast<int>(m_pinSlots.size()); }
    int GetPinSlot(int index) const;
    const std::vector<int>& GetPinSlots() const { return m_pinSlots; }
    bool HasPinInUse() const;

    // --- search lists --------------------------------------------------------------------------
    int AddLinkedId(int id);
    static constexpr size_t kHashedVisits = 32;
    void ClearLinkedIds() {
        // The hashed copy exists only once the list has grown that long.
        if (m_visitedIds.size() >= kHashedVisits) m_visitedSet.clear();
        m_visitedIds.clear();
    }
    const std::vector<int>& GetLinkedIds() const { return m_visitedIds; }
    int AddLinkedId2(int id);
    void ClearLinkedIds2() {
        m_visitedWires.clear();
        if (!m_visitedWireSet.empty()) m_visitedWireSet.clear();
    }
    const std::vector<int>& GetLinkedIds2() const { return m_visitedWires; }

    // --- accessors and predicates --------------------------------------------------------------
    int GetKind() const { return m_kind; }
    bool IsKind0() const { return m_kind == 0; }
    bool IsKind0or1() const { return m_kind == 0 || m_kind == 1; }
    bool IsKind1or2() const { return m_kind == 1 || m_kind == 2; }
    bool IsKind3() const { return m_kind == 3; }
    bool IsKind4() const { return m_kind == 4; }
    bool IsKindNone() const { return m_kind == -1; }
    bool IsKindAbove7() const { return m_kind > 7; }
    int GetSignalKind() const { return m_signalKind; }
    bool IsSignalKind1() const { return m_signalKind == 1; }
    bool IsSignalKind0or1() const { return m_signalKind == 0 || m_signalKind == 1; }
    bool IsSignalKind2or3() const { return m_signalKind == 2 || m_signalKind == 3; }
    bool IsSignalKind4() const { return m_signalKind == 4; }
    bool IsSignalKind5() const { return m_signalKind == 5; }
    bool IsConnector() const { return m_signalKind == 6; }
    int GetDirection() const { return m_direction; }
    bool IsLinkState0() const { return m_direction == 0; }
    bool IsLinkState1() const { return m_direction == 1; }
    bool IsLinkState2() const { return m_direction == 2; }
    double GetRatedValue() const { return m_value; }
    bool IsRatedValue(double x) const;
    bool ExceedsRatedValue(double x) const { return x > m_value; }
    int GetNetId() const { return m_netId; }
    bool IsNetRoot() const { return m_id == m_netId; }
    void GetGridCell(int& first, int& second) const;
    int IsFemale() const { return m_female; }
    int GetPinSignal() const { return m_pinSignal; }
    std::string GetSignalName() const { return m_signalName; }
    std::string GetTargetName() const { return m_definedSignal; }
    std::string GetExpectedName() const { return m_sourceName; }
    std::string GetConnectorName() const { return m_connectorName; }
    std::string GetWireMark() const { return m_wireMark; }
    bool GetBoundInput(std::string& out) const;
    int IsSelected() const { return m_selected; }
    void SetSelected(int flag) { m_selected = flag; }
    int GetMark() const { return m_changeCount; }
    // Written only when set: the evaluation clears every terminal's mark before it starts.
    void ClearMark() {
        if (m_changeCount) m_changeCount = 0;
    }
    void SetColorIndex(int n) { m_colorIndex = n; }
    int GetColorIndex() const { return m_colorIndex; }
    void SetSignalName(const std::string& text) {
        m_signalName = text;
        NamesChanged();
    }
    void SetValueEnabled(int flag) { m_trackChanges = flag; }
    int GetExplicitValue() const { return m_trackChanges ? m_changed : 0; }
    int GetLevelCount() const { return m_levelCount; }
    double GetLevel(int index) const;
    std::string GetLevelName(int index) const;
    int GetState() const { return m_state; }

    // --- values and linking ------------------------------------------------------------------
    // Takes (or with `clear` drops) the source's value under the kind dominance rules; a value
    // argument above -9999 replaces the source's value. 1 when the terminal changed.
    int SetValue(CEDeviceLinkSocket* source, int clear, int force, double value);
    // Clearing the terminal would change nothing (SetValue with `clear` returns 0).
    bool IsClear() const;
    // Starts to drive the terminal's own defined level. 1 when it started.
    int Initialize();
    // A connector that is not an input drives pin `pin` (-1 all pins). 1 when it started.
    int InitLevel(int pin);
    // Back to idle. 1 when the terminal carried something.
    int Reset(int quiet);
    void SetLevelValue(double x);
    int SetVoltage(double x);
    // States are small flags (0 or 1); others are kept to the range of a byte.
    void SetState(int state) { m_state = static_cast<int8_t>(std::clamp(state, -128, 127)); }
    int BindInputSignal(const std::string& input);
    // 1 with the source name and value when the terminal carries its own kind with an allowed
    // value; else 0, an empty text and -1.
    int GetValue(std::string& sourceOut, double& valueOut) const;
    bool IsAllowedValue(double x) const;
    bool IsSignalMatched() const;
    bool IsSignalMatchedByName() const;
    bool MatchesExpected() const;
    bool IsCorrectlyWired() const;
    bool IsUnconstrained() const;
    bool CanConnectTo(const CEDeviceLinkSocket* other) const;
    bool CanAcceptValue(const CEDeviceLinkSocket* source, const std::string& name) const;
    // +1 when the other's carried value dominates (or comes from another source at the same
    // level), -1 when this one's dominates or the other's kind is -1, 0 when equivalent.
    int CompareKindAndValue(const CEDeviceLinkSocket* other) const;

    // --- drawing -------------------------------------------------------------------------------
    // Called inside the element's frame; `raised` lifts the shape to z + 20.
    void Draw(CLabRenderer& renderer, bool raised) const;

private:
    void BecomeIdle();
    // What the list keeps beside `wire`, read from the wire.
    uintptr_t WireTag(const CEDevicePLine* wire) const;
    // Every entry as its wire says (builds with checks).
    void CheckWireTags() const;
    // After the carried names were changed in place: a new stamp (0 when both are empty).
    void NamesChanged();
    // Takes the carried names of `source` (with its stamp); nothing to copy when they are its.
    void CopyNames(const CEDeviceLinkSocket& source);
    // Whether both carried names match those of `other`, ignoring case. Identical names take
    // one stamp on the way, so that the next test needs no names.
    bool SameNames(const CEDeviceLinkSocket& other);
    bool HasNoNames() const { return m_nameStamp == 0; }
    // One change more, told to the owner.
    void CountChange();
    void TraceLine(const char* what) const;
    std::string OwnerText() const;

    // What the evaluation reads on every visit comes first (the terminal starts on a cache line):
    // the first line has all that a pass looks at on a terminal and the wires it follows. The
    // carried names come on the second line, which a pass needs only where names differ: a name
    // stamp on the first line tells identical names apart without reading them. A large lab has
    // thousands of terminals, and every pass walks them all; two lines each no longer fit the
    // processor's cache where one does.
    CLibElem* m_owner = nullptr;
    WireList m_wires;
    double m_value = kNoValue;
    // 0 while both carried names are empty; two terminals with the same stamp (neither 0 nor
    // kNamesUnstamped) carry the very same names, copied from one to the other. Any other change
    // takes a new stamp; once the stamps are used up, names are compared as they are.
    uint32_t m_nameStamp = 0;
    int m_id = 0;
    int m_netId = -1;
    int8_t m_kind = KIND_NONE;
    int8_t m_signalKind = KIND_NONE;
    int8_t m_direction = DIR_UNDEFINED;
    int8_t m_state = 0;
    std::string m_signalName;
    std::string m_sourceName;
    // What a change writes and what clearing a terminal reads, on the third line: the change
    // count (the owner keeps the largest of its terminals'), the search list of a terminal that
    // starts a search and a connector's pins.
    int m_changeCount = 0;
    int m_trackChanges = 0;
    int m_changed = 0;
    int m_levelCount = 0;
    std::vector<int> m_visitedIds;
    std::vector<int> m_pinSlots;
    // Visited lists from kHashedVisits on (searches over a large lab) are also kept hashed.
    std::vector<int> m_visitedSet;  // open addressing
    double m_levels[kMaxLevels] = {kNoValue, kNoValue, kNoValue, kNoValue, kNoValue};
    std::string m_definedSignal;
    std::string m_name;

    double m_position[3] = {0.0, 0.0, 0.0};
    double m_size = 10.0;
    double m_width = 0.0;
    double m_height = 0.0;
    std::string m_shape;
    float m_colorWired[4] = {1.0f, 1.0f, 0.1f, 1.0f};
    float m_colorSelected[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_colorOutline[4] = {1.0f, 0.1f, 0.1f, 1.0f};
    float m_colorAfterRect[4] = {1.0f, 1.0f, 1.0f, 0.1f};
    int m_wired = 0;
    int m_selected = 0;
    int m_colorIndex = 1;
    int m_pinLayout[2] = {0, 0};
    int m_female = 0;
    int m_pinSignal = 0;
    std::string m_wireMark;
    std::string m_connectorName;
    std::string m_boundInput;
    std::string m_label;
    std::string m_levelNames[kMaxLevels];
    std::vector<int> m_visitedWires;
    std::vector<int> m_visitedWireSet;
};
