#pragma once
// The HNC-21T MDI run page without its window: a typed line is split into address words that
// fill the page's fields (the modal G groups, M, S, T, B, X, Z, I, J, K, R and F); at cycle start
// the fields make one block text, which is checked and translated from where the tool stands
// into the tool-path points the run plays. Texts are CP936.
#include "state/ToolPathPointStore.h"

#include <array>
#include <string>

class CStateParams_HNC21T;

namespace hnc21t {

class CHNC21PageMDIRun {
public:
    static constexpr int kTemplateId = 20814;
    static constexpr int kFirstField = 20739;
    static constexpr int kFields = 46;
    static constexpr size_t kBlockSize = 2048;
    // Field ids.
    enum : int {
        kTitle = 20739, kGroupLabels = 20740, kGroup1 = 20751, kPlane = 20752, kUnit = 20753, kReturn = 20754,
        kFeedMode = 20755, kDiameter = 20756, kSpeedMode = 20757, kMLabel = 20747, kM = 20758, kS = 20759, kT = 20760,
        kB = 20761, kPlaneName = 20762, kXDistance = 20763, kXUnit = 20764, kZDistance = 20765, kZUnit = 20766,
        kXLabel = 20767, kZLabel = 20768, kX = 20769, kZ = 20770, kIUnit = 20771, kILabel = 20775, kI = 20779,
        kJ = 20780, kK = 20781, kR = 20782, kFLabel = 20783, kF = 20784,
    };
    struct Field {
        std::string text;
        bool visible = true;
    };
    // Where a block starts: the tool's position and the current work zero (the document's work
    // origin, which the points keep), view frame, X a radius; the tool edge.
    struct Start {
        double x = 0.0, z = 0.0;
        double origin[3] = {0.0, 0.0, 0.0};
        int edge = 0;
    };

    explicit CHNC21PageMDIRun(CStateParams_HNC21T& state);

    // The typed line into the fields (upper-cased and trimmed); letters without a field and G
    // codes outside the groups are ignored.
    void OnEnter(const std::string& line);
    // The fields as one block text (a T word on a line of its own first).
    std::string ComposeBlock() const;
    // The composed block checked and translated from `start` into `points`: 1, or 0 after the
    // checker or the translation reported why (points then empty).
    int RunBlock(const Start& start, ToolPathPointStore& points);
    // The block buffer's text translated: as RunBlock after the composing.
    int Run(const Start& start, ToolPathPointStore& points);
    // After a block has run to its end its words are spent: X, Z, the arc words I, J, K, R and
    // the T, M and B words leave the grid, so the next block runs only the words typed for it;
    // the modal G groups, F and S stay as the modal state has them.
    void SpendWords();
    void ClearFields();
    void ClearPage();
    // The page's own title in the language now chosen.
    void ApplyLanguage();
    // The page cleared, then X and Z at 0.000 with their labels (a new start from the tool).
    void ShowZeroPosition();

    const Field& GetField(int id) const { return m_fields[Index(id)]; }
    // The value field of an address letter, -1 for none.
    static int GetValueField(char letter);
    int IsEmpty() const { return m_empty; }
    const std::string& BlockText() const { return m_block; }

private:
    static size_t Index(int id) { return size_t(id - kFirstField); }
    Field& At(int id) { return m_fields[Index(id)]; }
    void ShowLabels(char letter, bool show);
    void TakeGCode(const std::string& number, bool lineHasX, bool lineHasZ);
    int TranslateBlock(const Start& start, ToolPathPointStore& points);

    CStateParams_HNC21T& m_state;
    std::array<Field, kFields> m_fields{};
    std::string m_block;
    int m_empty = 1;
};

}  // namespace hnc21t
