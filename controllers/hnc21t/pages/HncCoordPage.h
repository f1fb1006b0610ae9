#pragma once
// The HNC-21T coordinate-system page of the MDI menu without its window: eight pages, G54 to G59
// from the HNC-21T state's work-offset table, the current work zero and the current relative
// zero from the window. Values are typed as X and Z words and stored with Enter. Texts are CP936.
#include "controllers/hnc21t/panels/HncScreenLogic.h"

#include <string>

class CStateParams_HNC21T;

namespace hnc21t {

// The window's zero points, X as a diameter.
class IHncZeroPoints {
public:
    virtual ~IHncZeroPoints() = default;
    virtual Vec3 GetWorkZero() const = 0;
    virtual Vec3 GetRelativeZero() const = 0;
    // Axis 0 (X, a diameter) or 2 (Z) of the zero point set to the value.
    virtual void SetWorkZeroValue(double value, int axis) = 0;
    virtual void SetRelativeZeroValue(double value, int axis) = 0;
    // 0 machine, 1 work, 2 relative.
    virtual void SetCoordSystem(int system) = 0;
};

class CHNC21PageCoord {
public:
    static constexpr int kTemplateId = 20813;
    static constexpr int kLastPage = 7;
    // 0 .. 5 G54 .. G59, 6 the current work system, 7 the relative zero.
    enum : int { kWorkPage = 6, kRelativePage = 7 };
    enum class EnterResult { Nothing, Stored, NotANumber };

    CHNC21PageCoord(CStateParams_HNC21T& state, IHncZeroPoints& window) : m_state(state), m_window(window) { ShowPage(); }

    // The title and the two values of the current page filled again.
    void ShowPage();
    // Pages 0 .. 7 only.
    void SetPage(int page);
    void PageUp();
    void PageDown();
    // X and Z words of the typed text stored into the page's zero point, Z before X too; the scan
    // stops at a word that starts with another letter or has no number. A number that is not
    // complete ("X.", "Z1-2") keeps what was stored and ends the scan with NotANumber.
    EnterResult OnEnter(const std::string& text);

    int Page() const { return m_page; }
    const std::string& Title() const { return m_title; }
    const std::string& XValue() const { return m_x; }
    const std::string& ZValue() const { return m_z; }

private:
    void Store(int axis, double value);

    CStateParams_HNC21T& m_state;
    IHncZeroPoints& m_window;
    int m_page = 0;
    std::string m_title, m_x, m_z;
};

}  // namespace hnc21t
