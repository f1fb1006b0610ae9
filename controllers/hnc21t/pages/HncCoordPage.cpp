/*
 * Shows one of eight zero points as formatted X and Z texts and writes typed values back to it.
 * Pages 0 to 5 work on the state's offset table, while pages 6 and 7 go through the window
 * interface. OnEnter cuts the typed text into words and passes each number to Store, which picks
 * the target by the current page. Changing a work zero marks the state for recompiling, whereas
 * changing the relative zero switches the window to relative coordinates.
 */
#include "controllers/hnc21t/pages/HncCoordPage.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/pages/HncToolTables.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <cctype>

namespace hnc21t {

namespace {

std::string Value(double v) { return kt::FormatText("%9.3f", {v}); }

}  // namespace

void CHNC21PageCoord::ShowPage() {
    Vec3 v{};
    if (m_page >= 0 && m_page <= 5) {
        // Table row 0 is not reached from these pages: page 0 (G54) is row 1 and page 5 (G59) is
        // row 6.
        const auto& system = m_state.m_workCoord.m_systems[size_t(m_page + 1)];
        m_title = kt::FormatText(ScreenText("自动坐标系 G%d"), {54 + m_page});
        v = system;
    } else if (m_page == kWorkPage) {
        m_title = ScreenText("当前工件坐标系");
        v = m_window.GetWorkZero();
    } else if (m_page == kRelativePage) {
        m_title = ScreenText("当前相对值零点");
        v = m_window.GetRelativeZero();
    } else {
        return;
    }
    m_x = Value(v[0]);
    m_z = Value(v[2]);
}

void CHNC21PageCoord::SetPage(int page) {
    if (page < 0 || page > kLastPage) return;
    m_page = page;
    ShowPage();
}

void CHNC21PageCoord::PageUp() {
    if (m_page > 0) --m_page;
    ShowPage();
}

void CHNC21PageCoord::PageDown() {
    if (m_page < kLastPage) ++m_page;
    ShowPage();
}

void CHNC21PageCoord::Store(int axis, double value) {
    if (m_page >= 0 && m_page <= 5) {
        m_state.m_workCoord.m_systems[size_t(m_page + 1)][size_t(axis)] = value;
        m_state.m_recompile[0] = 1;
        // register.lib at once, as the tool tables write theirs: a killed program keeps G54-G59.
        m_state.SaveRegisters();
    } else if (m_page == kWorkPage) {
        m_window.SetWorkZeroValue(value, axis);
        m_state.m_recompile[0] = 1;
    } else if (m_page == kRelativePage) {
        m_window.SetRelativeZeroValue(value, axis);
        m_window.SetCoordSystem(2);
    }
}

CHNC21PageCoord::EnterResult CHNC21PageCoord::OnEnter(const std::string& typed) {
    if (typed.size() <= 1) return EnterResult::Nothing;
    std::string text = typed;
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    EnterResult result = EnterResult::Nothing;
    size_t at = 0;
    while (at < text.size()) {
        const char letter = text[at];
        if (letter != 'X' && letter != 'Z') break;
        const int axis = letter == 'X' ? 0 : 2;
        ++at;
        if (at >= text.size()) break;
        // A number runs up to the next axis letter: in X10Z-5 the first is 10 and the scan goes on
        // at Z. Y ends a number too, but is not accepted as a word, so the scan stops there.
        const size_t end = text.find_first_of("XYZ", at);
        const std::string number = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (number.empty()) break;
        double value = 0.0;
        if (!ReadWholeNumber(number, value)) {
            // The value stored before stays, and the field shows it again.
            result = EnterResult::NotANumber;
            break;
        }
        (axis == 0 ? m_x : m_z) = kt::FormatText("%.3f", {value});
        // Each word is stored as soon as it is read, so X10Z1-2 keeps the new X although the
        // result is NotANumber.
        Store(axis, value);
        result = EnterResult::Stored;
        if (end == std::string::npos) break;
        at = end;
    }
    if (result == EnterResult::NotANumber) ShowPage();
    return result;
}

}  // namespace hnc21t
