#pragma once
// The menus of the milling unit's PROG page: one view per mode group (MEM, MDI, EDIT and the
// other modes), each keeping its own menu state across mode changes. A view's state chooses the
// sub-page shown, the title, the soft-key captions and what the soft keys do. Headless: the
// unit carries the operations out through the host.
#include <array>
#include <cstddef>

namespace fanuc0im {

enum class PrgGroup { kMem, kMdi, kEdit, kOther };
PrgGroup PrgGroupOf(int mode);

enum class PrgSubPage { kText, kCheck, kBlock, kLibrary, kMdi };

class IPrgViewsHost {
public:
    virtual ~IPrgViewsHost() = default;
    // A sub-page the unit has: a soft key never leads to one it lacks.
    virtual bool HasSubPage(PrgSubPage page) const = 0;
    // A cycle runs: the MEM searches and the rewind are refused.
    virtual bool Running() const = 0;
    virtual void ClearKeyIn() = 0;
    virtual void SearchSequenceNumber() = 0;
    virtual void SearchForward() = 0;
    virtual void SearchBackward() = 0;
    virtual void RewindCursor() = 0;
    // The program search of the directory: non-zero when found.
    virtual int SearchProgram() { return 0; }
    virtual int LibraryListStyle() const { return 2; }
    virtual void SetLibraryListStyle(int) {}
    virtual void ShowBlockDisplay(bool) {}
    virtual void ShowCheckDisplay(bool) {}
    virtual void ChooseReadFile() {}
    virtual void ForgetReadFile() {}
    virtual void Read() {}
};

class CPrgViews {
public:
    static constexpr int kLeftKey = 0, kRightKey = 6;

    explicit CPrgViews(IPrgViewsHost& host) : m_host(host) {}

    // The PROG key: every view back to its first state.
    void Reset() { m_states.fill(0); }
    int State(PrgGroup group) const { return m_states[std::size_t(group)]; }
    void SetState(PrgGroup group, int state) { m_states[std::size_t(group)] = state; }

    // Soft keys 1 to 5, the leftmost (0) and the rightmost (6) key in operating mode `mode`.
    void OnSoftKey(int mode, int key);
    // An address, number or sign key: false when the view drops the character; a view of the
    // program text or the directory turns to its operation menu.
    bool OnType(int mode);

    PrgSubPage Shown(int mode) const;
    bool KeyInShown(int mode) const;
    // The soft key shown pressed (1 to 5), 0 none.
    int Highlight(int mode) const;

    // A caption: a language text (section and key), a text as it stands, empty (all null) or
    // kept as it is.
    struct Caption {
        const char* section = nullptr;
        const char* key = nullptr;
        const char* text = nullptr;
        bool keep = false;
    };
    // Soft keys 1 to 5, then the leftmost and the rightmost key.
    std::array<Caption, 7> Captions(int mode) const;
    // The title's language text; the MDI views append " (MDI)".
    struct Title {
        const char* section = nullptr;
        const char* key = nullptr;
        bool mdi = false;
        bool keep = false;
    };
    Title TitleOf(int mode) const;

private:
    void MemKey(int key);
    void EditKey(int key);
    // The MDI and other views: soft key n enters state targets[n - 1] (-1 none); in the operation
    // menu only the leftmost key acts.
    void MenuKey(PrgGroup group, int key, const std::array<int, 5>& targets, int operation);
    // Enter `state` of the group when its sub-page exists.
    bool Enter(PrgGroup group, int state);
    PrgSubPage ShownIn(PrgGroup group, int state) const;

    IPrgViewsHost& m_host;
    std::array<int, 4> m_states{};
};

}  // namespace fanuc0im
