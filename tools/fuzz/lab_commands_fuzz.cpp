// LINK: lab_view common platform
// The lab's command inputs on arbitrary bytes: the axis jog message (axis and distance as a
// controller sends them) run against a scripted machine, and file names through the open and
// save rules of every mode.
#include "lab/view/LabAxisMove.h"
#include "lab/view/LabCommandRules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Answers from the input's bytes; positions stay finite.
class ScriptedAxes : public ILabAxisMovePort {
public:
    ScriptedAxes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool IsInhibited() const override { return false; }
    int MachineKind() const override { return m_kind; }
    // Codes 0 to 8 read script bits 0 to 8, and any other code answers 0 without touching the
    // bits. The remaining yes-or-no answers sit above them: bit 9 for the panel, 10 to 14 for
    // blocked directions, 15 for the HNC window.
    int GetAxisObject(int code) const override { return code >= 0 && code < 9 ? Bit(code) : 0; }
    void SetAxisValue(int index, int) override {
        if (index < 0 || index > 8) std::abort();
    }
    bool HasSiemensPanel() const override { return Bit(9); }
    bool IsDirectionBlocked(int code) const override { return Bit(10 + code % 5); }
    int CheckTravel(int, double) override { return int(Next() % 3) - 1; }
    // One byte value in four refuses the step and leaves the position alone; otherwise the step is
    // added here, so later GetPosition calls see the move. Check must come before the array
    // access, since axis indexes three elements.
    int CheckSoftLimit(int axis, double step, int) override {
        if (Next() % 4 == 0) return 1;
        Check(axis);
        m_position[axis] += step;
        return 0;
    }
    int CheckLatheTravel(int axis, double) override {
        Check(axis);
        return int(Next() % 3) - 1;
    }
    bool UpdateLimitSwitches(int) override { return Next() & 1; }
    void ReevaluateLab() override {}
    bool IsLimitReached(int) override { return Next() & 1; }
    double DistanceToLimitSwitch(int) override { return double(Next()) - 128.0; }
    double DistanceToSoftLimit(int) override { return double(Next()) / 8.0; }
    std::array<double, 3> GetPosition() const override { return m_position; }
    void SetPosition(const std::array<double, 3>& p) override { m_position = p; }
    std::array<double, 3> GetPreviousPosition() const override { return m_previous; }
    void SetPreviousPosition(const std::array<double, 3>& p) override { m_previous = p; }
    void AddAxisOffset(int axis, double) override { Check(axis); }
    void PushPositions() override {}
    void PushPositionsWithOffset(const std::array<double, 3>& v) override {
        for (double x : v)
            if (!std::isfinite(x)) std::abort();
    }
    void UpdatePanelAxes() override {}
    void ClearPanelAxisValue(int axis) override { Check(axis); }
    void SetMotionSound(bool) override {}
    bool HasHncWindow() const override { return Bit(15); }
    void SetReferenced(int axis, int) override { Check(axis); }
    void SetAxisLimitState(int axis, int) override { Check(axis); }
    void FinishAfterLimit() override {}

    int m_kind = 1;

private:
    // An axis outside 0 to 2 aborts, which the fuzzer records as a crash, so a bad index passed by
    // the code under test shows up even where the answer would ignore it.
    static void Check(int axis) {
        if (axis < 0 || axis > 2) std::abort();
    }
    // Bit is a fixed property of the input: the same n gives the same answer for the whole run.
    // Next moves a cursor, so repeated calls can differ. Both wrap at the end of the data and read
    // as zero when there is none; with a single byte, bit 9 is bit 1 again.
    bool Bit(int n) const { return m_size > 0 && (m_data[size_t(n / 8) % m_size] >> (n % 8)) & 1; }
    unsigned Next() { return m_size ? m_data[m_at++ % m_size] : 0; }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    std::array<double, 3> m_position{};
    std::array<double, 3> m_previous{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Eight bytes hold the two integers, and at least one more is needed because data[8] picks the
    // machine kind.
    if (size < 9) return 0;
    int32_t axis = 0, distance = 0;
    std::memcpy(&axis, data, 4);
    std::memcpy(&distance, data + 4, 4);
    const int kinds[] = {0, 1, 2, 3, 4, 6, 7, 8};
    ScriptedAxes axes(data + 8, size - 8);
    // The kind byte is also the script's first byte. A value of 13 gives index 5, so kind 6, and
    // its set bits 0, 2 and 3 make GetAxisObject answer 1 for those codes.
    axes.m_kind = kinds[data[8] % 8];
    CLabAxisMove::Run(axes, axis, distance);

    const std::string path(reinterpret_cast<const char*>(data + 8), size - 8);
    tag_LabCommandContext context;
    // The low bit sets the exam screen and the upper two the variant; the web launch follows the
    // variant's low bit. Mode 5 is the exam screen, no web launch, variant 2.
    for (int mode = 0; mode < 8; ++mode) {
        context.examScreen = mode & 1;
        context.webLaunch = mode & 2;
        context.labVariant = mode >> 1;
        const std::string saved = LabCommandRules::ForceSaveExtension(path, context);
        // The saved name must begin with the whole path as given: an extension may be appended,
        // but nothing replaced or cut. A shorter result also compares unequal and aborts.
        if (saved.compare(0, path.size(), path) != 0) std::abort();
        LabCommandRules::PlanOpen(path, context.examScreen);
        LabCommandRules::SaveFilters(context);
    }
    return 0;
}
