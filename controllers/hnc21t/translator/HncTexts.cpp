/*
 * Turns a message id into its format string: HncText uses the id as an index into a fixed table of
 * Chinese formats and passes the entry to ScreenText. Nothing is filled in here. The caller
 * supplies the arguments noted beside the id, so a changed text must keep its placeholders in
 * number, type and order.
 */
#include "controllers/hnc21t/translator/HncTexts.h"

#include "controllers/hnc21t/texts/HncScreenText.h"

#include <iterator>

namespace {

// By HncTextId, in its order: the machine's Chinese, which names the text in the language files.
constexpr const char* kTexts[] = {
    "代码\"%s\"有问题！",
    "在%s行中, %s不正确!",
    "在\"%s\"中的第%d列的括弧不正确!",
    "在\"%s\"中的左右括弧不匹配!",
    " \"%s\"中的 WHILE 循环语句不正确",
    " \"%s\"中的 IF 语句不正确",
    "在\"%s\"中有错误!",
    "在\"%s\"中,半径补偿没有引导段!",
    "\"%s\"中，循环允许嵌套，最多10层",
    "第%d行中的 WHILE 循环语句缺少 ENDW",
    " \"%s\"中的 WHILE 循环语句ENDW不正确",
    " \"%s\"中的 IF 语句的ELSE不正确",
    " \"%s\"中的 IF 语句的ENDIF不正确",
    "在'%s'程序段中，可能出现死循环！",
    "在'%s'程序段中，WHILE 条件表达式不正确！",
    "在'%s'程序段中，WHILE 条件表达式不正确！\n%s",
    "在'%s'程序段中，WHILE....ENDW有错误！",
    "在'%s'程序段中，IF 条件表达式不正确！",
    "在'%s'程序段中，IF 条件表达式不正确！\n%s",
    "在'%s'程序段中，IF...ELSE...ENDIF有错误！",
    "在%s行中,副程序不存在!",
    "在%s行中,子程序嵌套超过7层!",
    "在%s行中,程序段不是子程序!",
    "在'%s'中G74有错误!",
    "在'%s'中G75有错误!",
    "第%d行中,G74的R--后退量不正确!",
    "第%d行中,G74的R--逃离量应为正值!",
    "第%d行中,G74的P--X方向移动量过小!",
    "第%d行中,G74的Q--Z方向切削深度过小!",
    "第%d行中,G75的R--后退量不正确!",
    "第%d行中,G75的R--逃离量应为正值!",
    "第%d行中,G75的P--X方向切削深度过小!",
    "第%d行中,G75的Q--Z方向移动量过小!",
    "在'%s'中G76有错误!",
    "第%d行中,G76中的Q值不正确!",
    "第%d行中,G76中的C值不正确!",
    "固定循环G71中切削深度(U(△d))过小！",
    "固定循环G72中切削深度(W(△d))过小！",
    "在第%d行中, G%d有错误!",
    "在第%d行中,G70有错误!",
    "在第%d行中G70有错误!",
    "在第%d行中, G70有错误!",
    "刀具补偿没有直线段!",
    "在第%d行中，刀具补偿没有直线段引出!",
    "在第%d行中，刀具补偿不能以圆弧引出!",
    "在第%d行中，刀具补偿没有直线段引入!",
    "在第%d行中，刀具补偿没有移动量!",
    "在第%d行中，刀具补偿不能以圆弧引入!",
    "在第%d行中，刀补号不正确!",
    "数据格式不正确!",
};

// Catches a text added or dropped without its id, but not two swapped entries, which would show
// the wrong message. NumberNotValid has to stay the last id for the count to hold.
static_assert(std::size(kTexts) == static_cast<size_t>(HncTextId::NumberNotValid) + 1, "a text for every id");

}  // namespace

std::string HncText(HncTextId id) { return hnc21t::ScreenText(kTexts[static_cast<int>(id)]); }
