/*
 * Checks the pictures handed out by the bq2panel, tolvane and oipanel getters against the
 * resources they should come from. Getters() holds one row per getter: a call, the resource folder
 * and the expected ids and sizes in slot order. The three tests walk that table, so a getter is
 * covered by all of them once it has a row. The row's call sizes the slot vector before the getter
 * writes to it, the test inspects the images, and DeleteAll frees them.
 */
#include "auxlibs/bq2panel/Bq2Panel.h"
#include "auxlibs/oipanel/Oipanel.h"
#include "auxlibs/tolvane/Tolvane.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Slots = std::vector<QImage*>;

// The library and an id together name the resource, as in ":/bq2panel/120.bmp". The length of
// `handles` has to equal the number of slots `call` assigns.
struct Getter {
    std::string name;
    std::function<int(Slots&)> call;  // fills the handles
    std::string library;
    std::vector<std::pair<int, QSize>> handles;  // id and size, in slot order
};

// Gives a row of ids one common size: Run({100, 101}, {79, 81}) yields (100, 79x81) and (101,
// 79x81).
std::vector<std::pair<int, QSize>> Run(std::initializer_list<int> ids, QSize size) {
    std::vector<std::pair<int, QSize>> out;
    for (int id : ids) out.push_back({id, size});
    return out;
}

// Keeps the order of the parts, which is the slot order: the mode switch's 13 positions joined
// with 2 button states describe slots 0 to 14.
std::vector<std::pair<int, QSize>> Join(std::initializer_list<std::vector<std::pair<int, QSize>>> parts) {
    std::vector<std::pair<int, QSize>> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

const std::vector<Getter>& Getters() {
    static const std::vector<Getter> getters = {
        {"GetBq2CtrlModeBitmap",
         [](Slots& s) {
             // Sizing comes before the addresses are taken, since growing the vector later would
             // invalidate them. A slot the getter leaves alone stays null and fails the first
             // test.
             s.assign(15, nullptr);
             return GetBq2CtrlModeBitmap(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11], &s[12],
                                         &s[13], &s[14]);
         },
         "bq2panel",
         Join({Run({120, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 140}, {128, 100}), Run({100, 101}, {79, 81})})},
        {"GetBq2CtrlFeedBitmap",
         [](Slots& s) {
             s.assign(23, nullptr);
             return GetBq2CtrlFeedBitmap(s.data());
         },
         "bq2panel",
         Run({200, 201, 202, 204, 206, 208, 210, 211, 212, 213, 214, 215, 216, 217, 218, 220, 222, 223, 224, 225, 227, 228, 229},
             {117, 114})},
        {"GetBq2CtrlAxisBitmap",
         [](Slots& s) {
             s.assign(8, nullptr);
             return GetBq2CtrlAxisBitmap(s.data());
         },
         "bq2panel", Run({300, 301, 302, 303, 304, 305, 306, 307}, {112, 114})},
        {"GetBq2CtrlHandleBitmap",
         [](Slots& s) {
             s.assign(1, nullptr);
             return GetBq2CtrlHandleBitmap(&s[0]);
         },
         "bq2panel", Run({310}, {106, 110})},
        {"GetBq2CtrlHandUnitHandleBitmap",
         [](Slots& s) {
             s.assign(10, nullptr);
             // The addresses are the starts of runs: wheel in slot 0, axes in 1 to 5, steps in 6
             // to 8, plate in 9.
             return GetBq2CtrlHandUnitHandleBitmap(&s[0], &s[1], &s[6], &s[9]);
         },
         "bq2panel", Join({Run({311}, {137, 155}), Run({324, 320, 321, 322, 323}, {56, 46}), Run({330, 331, 332}, {54, 46}), Run({333}, {130, 54})})},
        {"GetTolvanBitmap",
         [](Slots& s) {
             s.assign(8, nullptr);
             return GetTolvanBitmap(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7]);
         },
         "tolvane", Run({5136, 5143, 5214, 5140, 5215, 5216, 5217, 5218}, {109, 231})},
        {"GetOipanelBitmap",
         [](Slots& s) {
             s.assign(34, nullptr);
             // Five runs fill the 34 slots: 0 to 20, 21 to 28, 29 and 30, 31 and 32, then 33.
             return GetOipanelBitmap(&s[0], &s[21], &s[29], &s[31], &s[33]);
         },
         "oipanel",
         Join({Run({4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 4013, 4014, 4015, 4016, 4017, 4018,
                    4019, 4020},
                   {123, 119}),
               Run({4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107}, {114, 122}), Run({4108, 4109}, {94, 94}),
               Run({4111, 4110}, {39, 35}), Run({4112}, {39, 34})})},
    };
    return getters;
}

void DeleteAll(Slots& handles) {
    // Taken by reference so that the slot itself becomes null, not a copy of the pointer.
    for (QImage*& image : handles) {
        delete image;
        image = nullptr;
    }
}

}  // namespace

// Every slot gets its own picture, by id and at its size, in the order the panels read them.
TEST(PanelBitmapsTest, EveryGetterFillsItsSlotsInOrder) {
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        Slots handles;
        EXPECT_EQ(getter.call(handles), 1);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(handles.size(), getter.handles.size());
        for (size_t i = 0; i < handles.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(handles[i], nullptr);
            EXPECT_EQ(handles[i]->size(), getter.handles[i].second);
            const QImage expected(QStringLiteral(":/%1/%2.bmp").arg(QString::fromStdString(getter.library)).arg(getter.handles[i].first));
            // Both sides are brought to one pixel format, so the comparison is about the picture
            // and not about how it is stored.
            EXPECT_EQ(handles[i]->convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        }
        DeleteAll(handles);
    }
}

// Each picture of a library is drawn differently from its neighbours in a row: a slot order mixed up
// by the getter would not pass unseen by the id comparison above.
TEST(PanelBitmapsTest, PositionsOfOneSwitchDiffer) {
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        Slots handles;
        getter.call(handles);
        for (size_t i = 1; i < handles.size(); ++i) {
            // Neighbours of different size belong to different controls, such as slot 12 (128x100)
            // and slot 13 (79x81) of the mode getter.
            if (handles[i - 1]->size() != handles[i]->size()) continue;
            EXPECT_NE(*handles[i - 1], *handles[i]) << "slots " << i - 1 << " and " << i;
        }
        DeleteAll(handles);
    }
}

// The caller owns what it gets: deleting one call's images leaves another call's intact.
TEST(PanelBitmapsTest, TwoCallsGiveIndependentImages) {
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        Slots first, second;
        getter.call(first);
        getter.call(second);
        for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]);
        std::vector<QImage> copies;
        // copy() makes a deep copy, so the reference pixels are not shared with the images under
        // test.
        for (QImage* image : second) copies.push_back(image->copy());
        DeleteAll(first);
        for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(*second[i], copies[i]);
        DeleteAll(second);
    }
}
