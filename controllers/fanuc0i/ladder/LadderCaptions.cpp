/*
 * Supplies two constant soft-key tables, built on the first call and returned by reference. Entry
 * k belongs to row k / 5, key k % 5 + 1, so entry 7 is the third key of the second row and the
 * entries must stay in groups of five.
 */
#include "controllers/fanuc0i/ladder/LadderCaptions.h"

namespace ladder {

const std::vector<BottomMenu>& DisplayCaptionList() {
    static const std::vector<BottomMenu> list{
        {41, {}, "SEARCH"}, {42, {}, "ADRESS"}, {43, {}, "TRIGER"}, {44, {}, "WINDOW"}, {45, {}, ""},
        {35, {}, "TOP"},    {36, {}, "BOTTOM"}, {37, {}, "SRCH"},   {38, {}, "W_SRCH"}, {39, {}, "N_SRCH"},
        {100, {}, "INSNET"}, {101, {}, "DELNET"}, {102, {}, "INSERT"}, {103, {}, "ADRESS"}, {104, {}, "SEARCH"},
    };
    return list;
}

// Key ids 0 to 9 double as picture numbers in CLadderListModel::Captions.
const std::vector<BottomMenu>& EditCaptionList() {
    static const std::vector<BottomMenu> list{
        {1, {}, ""},        {2, {}, ""},        {3, {}, ""},        {4, {}, ""},         {40, {}, "FUNCTN"},
        {0, {}, ""},        {5, {}, ""},        {8, {}, ""},        {9, {}, ""},         {41, {}, "COMAND"},
        {30, {}, "INSERT"}, {31, {}, "DELETE"}, {32, {}, "MODIFY"}, {33, {}, "ADDRESS"}, {34, {}, "FUNCTN"},
    };
    return list;
}

}  // namespace ladder
