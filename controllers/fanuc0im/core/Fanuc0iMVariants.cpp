/*
 * Answers every question about a screen variant from its number plus the power and boot-monitor
 * flags: which picture, which rectangles, which colours and which texts. Nothing is stored between
 * calls, so the functions can be called in any order and give the same result for the same
 * arguments. In the layout and colour functions variants 4 and 5 share one branch through
 * IsLargeVariant, 3 has values of its own and other numbers, unknown ones included, fall to the
 * common set. A new variant therefore has to be considered in each function separately.
 */
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"

namespace fanuc0im {

const char* BackgroundFile(int variant, bool systemPower, bool controllerPowered, [[maybe_unused]] bool bootMonitor) {
    switch (variant) {
    case 0: return controllerPowered ? "crt.bmp" : "crt0.bmp";
    case 1: return systemPower ? "crt_mmb.bmp" : "crt_mmb0.bmp";
    case 3: return systemPower ? "CRT_MC_ON.bmp" : "CRT_MC_OFF.bmp";
    // The boot monitor's picture was a second spelling of the same file: one picture serves both.
    case 5: return systemPower ? "CRT_Mate_MD_on_sys.bmp" : "CRT_Mate_MD_off.bmp";
    default: return "";
    }
}

PageLayout LayoutPagesFor(int variant, bool bootMonitor) {
    PageLayout l;
    int x = 40, y = 40;
    if (IsLargeVariant(variant)) {
        l.pages = l.system = {31, 55, 314, 184};
        l.monitor = {31, 55, 314, bootMonitor ? 214 : 184};
        x = 26;
        y = 35;
    } else {
        l.pages = l.monitor = {45, 60, 300, 184};
        l.system = variant == 3 ? Rect{31, 55, 314, 184} : Rect{40, 60, 302, 184};
    }
    // The three header fields hang on one origin: with x = 26 the numbers start at 221 and 271,
    // with x = 40 at 235 and 285, the same columns LayoutHeaderFor lists.
    l.title = {x, y, 190, 18};
    l.programNumber = {x + 195, y, 50, 18};
    l.sequenceNumber = {x + 245, y, 60, 18};
    return l;
}

SoftKeyRow LayoutSoftKeysFor(int variant, bool bootMonitor) {
    SoftKeyRow row{};
    int first = 48, step = 61, y = 273, w = 44, h = 14;
    if (variant == 2) {
        y = 272;
    } else if (variant == 3 || (IsLargeVariant(variant) && bootMonitor)) {
        first = 45;
        step = 62;
    } else if (IsLargeVariant(variant)) {
        first = 46;
        step = 57;
        y = 270;
        w = 57;
        h = 18;
        row.sideLabels = true;
        row.left = {31, 270, 15, 18};
        row.right = {331, 270, 15, 18};
    }
    // The large row has w equal to step, so its labels touch: they start at 46, 103, 160, 217 and
    // 274 and end at 331, exactly between the two side labels.
    for (int n = 0; n < 5; ++n) row.labels[n] = {first + n * step, y, w, h};
    return row;
}

HeaderLayout LayoutHeaderFor(int variant) {
    if (IsLargeVariant(variant))
        return {{31, 35, 190, 18}, {221, 35, 50, 18}, {271, 35, 76, 18}, {31, 253, 314, 15}, {31, 239, 150, 13}, {245, 239, 100, 13}};
    if (variant == 3)
        return {{40, 40, 190, 18}, {235, 40, 50, 18}, {285, 40, 60, 18}, {43, 255, 300, 15}, {45, 240, 150, 13}, {245, 245, 100, 13}};
    return {{40, 40, 190, 18}, {235, 40, 50, 18}, {285, 40, 60, 18}, {45, 258, 300, 15}, {45, 245, 150, 13}, {245, 245, 100, 13}};
}

namespace {
// Red goes into the low byte, so Rgb(192, 195, 203) is 0x00CBC3C0. The parts are not masked and
// must stay within 0 to 255.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
}  // namespace

SoftKeyLook SoftKeyLookFor(int variant, bool bootMonitor) {
    const unsigned light = Rgb(240, 240, 240), dark = Rgb(30, 30, 30), panel = Rgb(192, 195, 203);
    if (variant == 3) return {0, panel, light, dark, false};
    if (IsLargeVariant(variant)) return bootMonitor ? SoftKeyLook{light, 0, light, dark, false} : SoftKeyLook{0, panel, light, dark, true};
    return {Rgb(0, 255, 0), Rgb(64, 64, 64), light, dark, false};
}

unsigned PageBrushFor(int variant, bool bootMonitor) {
    // This test has to come first, because the next line would give the large screens their light
    // panel colour in the boot monitor too.
    if (IsLargeVariant(variant) && bootMonitor) return 0;
    return variant == 3 || IsLargeVariant(variant) ? Rgb(192, 195, 203) : Rgb(64, 64, 64);
}

HeaderLook HeaderLookFor(int variant) {
    const unsigned black = 0, white = Rgb(255, 255, 255), red = Rgb(255, 0, 0), panel = Rgb(192, 195, 203), grey = Rgb(64, 64, 64);
    if (IsLargeVariant(variant)) {
        const unsigned blue = Rgb(81, 180, 201);
        return {black, blue, black, blue, black, panel, {black, panel, white, red, Rgb(240, 240, 240), Rgb(30, 30, 30)}};
    }
    if (variant == 3) return {black, panel, Rgb(120, 120, 120), panel, black, panel, {black, panel, white, black, black, black}};
    return {Rgb(0, 255, 0), grey, Rgb(255, 255, 0), grey, red, grey, {Rgb(255, 255, 0), grey, white, red, black, black}};
}

ScreenTexts ScreenTextsFor(int variant, bool powered, bool bootMonitor) {
    ScreenTexts t;
    // Without power the default-constructed flags go back, which hides every text.
    if (!powered) return t;
    t.labels = true;
    if (IsLargeVariant(variant)) {
        // In the boot monitor only the five soft-key labels remain, since labels was already set
        // above.
        t.header = t.status = t.prompt = t.spindle = t.sideLabels = !bootMonitor;
    } else {
        t.header = t.status = t.prompt = true;
    }
    return t;
}

}  // namespace fanuc0im
