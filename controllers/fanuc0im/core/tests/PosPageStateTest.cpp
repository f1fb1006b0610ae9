// The position page's forms, operation level, counter submenu, preset and origin.
#include "controllers/fanuc0im/core/PosPageState.h"

#include <gtest/gtest.h>

#include <string>

using namespace fanuc0im;

namespace {

std::string Caption(const CPosPageState& page, int i) {
    const CPosPageState::Caption& c = page.Captions()[i];
    return c.keep ? "(kept)" : std::string(c.key) + "|" + c.text;
}

TEST(PosPageState, FormsAndPageKeys) {
    CPosPageState page;
    PosValues v;
    page.OnPageDown();
    EXPECT_EQ(page.Form(), CPosPageState::kRelative);
    page.OnPageDown();
    page.OnPageDown();
    EXPECT_EQ(page.Form(), CPosPageState::kAbsolute);
    page.OnPageUp();
    EXPECT_EQ(page.Form(), CPosPageState::kAll);
    page.OnSoftKey(1, v);
    EXPECT_EQ(page.Form(), CPosPageState::kAbsolute);
    EXPECT_EQ(Caption(page, 4), "|OPRT");
    EXPECT_EQ(Caption(page, 5), "(kept)");

    // OPRT in the absolute form opens the counters; the page keys and form keys do nothing there.
    page.OnSoftKey(5, v);
    EXPECT_EQ(page.Submenu(), 1);
    EXPECT_EQ(Caption(page, 3), "|PTSPRE");
    page.OnPageDown();
    page.OnSoftKey(2, v);
    EXPECT_EQ(page.Form(), CPosPageState::kAbsolute);
    page.OnSoftKey(0, v);
    EXPECT_EQ(page.Submenu(), 0);
}

TEST(PosPageState, PartsCountAndRunTimeReset) {
    CPosPageState page;
    PosValues v;
    v.partsCount = 12;
    v.runTime = 3725;
    page.OnSoftKey(5, v);  // OPRT
    page.OnSoftKey(4, v);  // PTSPRE
    EXPECT_EQ(Caption(page, 4), "|EXEC");
    page.OnSoftKey(5, v);  // EXEC
    EXPECT_EQ(v.partsCount, 0);
    EXPECT_EQ(v.runTime, 3725);
    v.partsCount = 3;
    page.OnSoftKey(5, v);  // again: still the parts count
    EXPECT_EQ(v.partsCount, 0);
    page.OnSoftKey(0, v);
    page.OnSoftKey(5, v);  // RUNPRE
    page.OnSoftKey(5, v);
    EXPECT_EQ(v.runTime, 0.0);
    page.OnSoftKey(0, v);
    page.OnSoftKey(0, v);
    EXPECT_EQ(page.Submenu(), 0);
    EXPECT_EQ(page.Level(), 0);
}

TEST(PosPageState, PresetAndOrigin) {
    struct Case {
        const char* typed;  // after the X key in the relative form
        double relativeX;   // tool X minus the new origin
    } cases[] = {{"", 0.0}, {"12.5", 12.5}, {"-3", -3.0}};
    for (const Case& c : cases) {
        CPosPageState page;
        PosValues v;
        v.tool[0] = 100.0;
        page.OnSoftKey(2, v);  // relative
        page.OnAxisKey(0);
        EXPECT_EQ(page.Level(), 1);
        EXPECT_EQ(Caption(page, 3), "SETCOOR3|:0");
        for (const char* p = c.typed; *p; ++p) page.TypeChar(*p);
        EXPECT_EQ(page.KeyIn(), std::string("X") + c.typed);
        page.OnSoftKey(1, v);  // PRESET
        EXPECT_DOUBLE_EQ(v.tool[0] - v.relativeOrigin[0], c.relativeX) << c.typed;
        EXPECT_TRUE(page.KeyInDone());
        EXPECT_EQ(page.SelectedAxis(), 0);  // stays selected
        EXPECT_EQ(page.KeyIn(), "");
    }

    // In the all form preset does nothing; origin zeroes the axis.
    CPosPageState page;
    PosValues v;
    v.tool[1] = 40.0;
    page.OnSoftKey(3, v);
    page.OnAxisKey(1);
    page.TypeChar('5');
    page.OnSoftKey(1, v);
    EXPECT_EQ(v.relativeOrigin[1], 0.0);
    page.OnSoftKey(2, v);
    EXPECT_EQ(v.relativeOrigin[1], 40.0);
    EXPECT_EQ(page.SelectedAxis(), CPosPageState::kNoAxis);
    page.OnSoftKey(2, v);  // no axis: nothing
    EXPECT_EQ(v.relativeOrigin[1], 40.0);

    // Digits before an axis letter, or at the main level, are not typed; axis keys are ignored
    // in the absolute form.
    CPosPageState main;
    main.TypeChar('X');
    EXPECT_EQ(main.KeyIn(), "");
    main.OnAxisKey(0);
    EXPECT_EQ(main.Level(), 0);
    main.OnSoftKey(2, v);
    main.OnSoftKey(5, v);  // OPRT in the relative form: the operation level, no axis
    main.TypeChar('5');
    EXPECT_EQ(main.KeyIn(), "");
    main.TypeChar('Z');
    main.TypeChar('5');
    EXPECT_EQ(main.KeyIn(), "Z5");
    main.Reset();
    EXPECT_EQ(main.Form(), CPosPageState::kAbsolute);
    EXPECT_EQ(main.Level(), 0);
    EXPECT_EQ(main.KeyIn(), "");
}

}  // namespace
