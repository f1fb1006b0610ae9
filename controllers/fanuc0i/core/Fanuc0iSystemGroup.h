#pragma once
// The SYSTEM function key's page group of the FANUC 0i units without its windows: which sub-page
// is active (parameters, diagnosis menu, diagnosis list, PMC), the SYS key's cycle over them, the
// soft keys' steps before a key goes to its sub-page, the leftmost key's return and what a refresh
// shows.
namespace fanuc0i {

// What the group reads of its sub-pages before it moves.
struct SystemSubPages {
    bool paramOperation = false;  // the parameter page's operation soft keys shown
    bool menuOperation = false;   // the diagnosis menu in its operation mode
    int pmcDetail = 0;            // the PMC page's detail level
    int pmcScreen = 0;            // 1: its menu
    bool pmcSubScreen = false;
    int pmcSubState = 0;
};

class CSystemGroup {
public:
    enum Sub { kGroup = 0, kParam = 1, kMenu = 2, kList = 3, kPmc = 4 };
    int Active() const { return m_active; }
    void SetActive(int sub) { m_active = sub; }
    int Cycle() const { return m_cycle; }
    // SYS: parameters, diagnosis list, diagnosis menu, parameters again; a soft key in between
    // starts over from the parameters (after soft key 1 from the list).
    void OnSystemKey();
    void ResetSystemKeyCycle() { m_cycle = 0; }
    // Soft key 1-5 or 6 (rightmost) after its step: the sub-page it goes to.
    int OnSoftKey(int n, const SystemSubPages& sub);
    // The leftmost key marks a soft key used; the sub-page it arrived on.
    int OnReturnKey() {
        m_softKeyUsed = true;
        return m_active;
    }
    // Where the leftmost key leaves the PMC page: to the group level or staying on it.
    static bool PmcReturnLeavesPage(const SystemSubPages& sub) {
        if (sub.pmcDetail == 0) return !sub.pmcSubScreen && sub.pmcScreen == 1;
        return sub.pmcDetail != 1;
    }

    // What a refresh shows: the group level shows the parameters and becomes them.
    struct View {
        int shown = 0;
        bool infoBar = true;  // hidden on the PMC page
        int highlight = 0;    // soft key drawn pressed, 0 none
        bool resetPmc = false;
    };
    View Refresh(const SystemSubPages& sub);

private:
    int m_active = kGroup;
    int m_cycle = 0;
    bool m_softKeyUsed = false;
};

}  // namespace fanuc0i
