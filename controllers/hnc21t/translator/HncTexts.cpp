#include "controllers/hnc21t/translator/HncTexts.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"

namespace {

struct TextPair {
    const char* chinese;  // UTF-8 here, CP936 on the screen
    const char* english;
};

constexpr TextPair kTexts[] = {
    {"代码\"%s\"有问题！", "There is a problem with the code \"%s\"!"},
    {"在%s行中, %s不正确!", "In line %s, %s is not correct!"},
    {"在\"%s\"中的第%d列的括弧不正确!", "In \"%s\" the bracket in column %d is not correct!"},
    {"在\"%s\"中的左右括弧不匹配!", "In \"%s\" the brackets do not match!"},
    {" \"%s\"中的 WHILE 循环语句不正确", " The WHILE loop statement in \"%s\" is not correct"},
    {" \"%s\"中的 IF 语句不正确", " The IF statement in \"%s\" is not correct"},
    {"在\"%s\"中有错误!", "There is an error in \"%s\"!"},
    {"在\"%s\"中,半径补偿没有引导段!", "In \"%s\" the radius compensation has no lead-in block!"},
    {"\"%s\"中，循环允许嵌套，最多10层", "\"%s\": loops may be nested at most 10 deep"},
    {"第%d行中的 WHILE 循环语句缺少 ENDW", "The WHILE loop statement in line %d has no ENDW"},
    {" \"%s\"中的 WHILE 循环语句ENDW不正确", " The ENDW of the WHILE loop statement in \"%s\" is not correct"},
    {" \"%s\"中的 IF 语句的ELSE不正确", " The ELSE of the IF statement in \"%s\" is not correct"},
    {" \"%s\"中的 IF 语句的ENDIF不正确", " The ENDIF of the IF statement in \"%s\" is not correct"},
    {"在'%s'程序段中，可能出现死循环！", "The block '%s' may loop forever!"},
    {"在'%s'程序段中，WHILE 条件表达式不正确！", "In the block '%s' the WHILE condition is not correct!"},
    {"在'%s'程序段中，WHILE 条件表达式不正确！\n%s", "In the block '%s' the WHILE condition is not correct!\n%s"},
    {"在'%s'程序段中，WHILE....ENDW有错误！", "In the block '%s' WHILE....ENDW is wrong!"},
    {"在'%s'程序段中，IF 条件表达式不正确！", "In the block '%s' the IF condition is not correct!"},
    {"在'%s'程序段中，IF 条件表达式不正确！\n%s", "In the block '%s' the IF condition is not correct!\n%s"},
    {"在'%s'程序段中，IF...ELSE...ENDIF有错误！", "In the block '%s' IF...ELSE...ENDIF is wrong!"},
    {"在%s行中,副程序不存在!", "In line %s, the sub-program does not exist!"},
    {"在%s行中,子程序嵌套超过7层!", "In line %s, sub-programs are nested more than 7 deep!"},
    {"在%s行中,程序段不是子程序!", "In No.%s, the Block is not the subroutine block!"},
    {"在'%s'中G74有错误!", "There is an error in the G74 of '%s'!"},
    {"在'%s'中G75有错误!", "There is an error in the G75 of '%s'!"},
    {"第%d行中,G74的R--后退量不正确!", "In line %d, the G74 retreat amount R is not correct!"},
    {"第%d行中,G74的R--逃离量应为正值!", "In line %d, the G74 escape amount must be positive!"},
    {"第%d行中,G74的P--X方向移动量过小!", "In line %d, the G74 X movement P is too small!"},
    {"第%d行中,G74的Q--Z方向切削深度过小!", "In line %d, the G74 Z cut depth Q is too small!"},
    {"第%d行中,G75的R--后退量不正确!", "In line %d, the G75 retreat amount R is not correct!"},
    {"第%d行中,G75的R--逃离量应为正值!", "In line %d, the G75 escape amount must be positive!"},
    {"第%d行中,G75的P--X方向切削深度过小!", "In line %d, the G75 X cut depth P is too small!"},
    {"第%d行中,G75的Q--Z方向移动量过小!", "In line %d, the G75 Z movement Q is too small!"},
    {"在'%s'中G76有错误!", "There is an error in the G76 of '%s'!"},
    {"第%d行中,G76中的Q值不正确!", "In line %d, the Q value in G76 is not correct!"},
    {"第%d行中,G76中的C值不正确!", "In line %d, the C value in G76 is not correct!"},
    {"固定循环G71中切削深度(U(△d))过小！", "The depth of cut (U(△d)) of the cycle G71 is too small!"},
    {"固定循环G72中切削深度(W(△d))过小！", "The depth of cut (W(△d)) of the cycle G72 is too small!"},
    {"在第%d行中, G%d有错误!", "In line %d, there is an error in G%d!"},
    {"在第%d行中,G70有错误!", "In line %d, the G70 has an error!"},
    {"在第%d行中G70有错误!", "In line %d there is an error in G70!"},
    {"在第%d行中, G70有错误!", "In line %d, there is an error in G70!"},
    {"刀具补偿没有直线段!", "The tool compensation has no straight segment!"},
    {"在第%d行中，刀具补偿没有直线段引出!", "In line %d the tool compensation has no straight lead-out segment!"},
    {"在第%d行中，刀具补偿不能以圆弧引出!", "In line %d the tool compensation cannot be ended with an arc!"},
    {"在第%d行中，刀具补偿没有直线段引入!", "In line %d the tool compensation has no straight lead-in segment!"},
    {"在第%d行中，刀具补偿没有移动量!", "In line %d the tool compensation has no movement!"},
    {"在第%d行中，刀具补偿不能以圆弧引入!", "In line %d the tool compensation cannot be started with an arc!"},
    {"在第%d行中，刀补号不正确!", "In line %d the compensation number is not valid!"},
    {"数据格式不正确!", "The number is not valid!"},
};

}  // namespace

std::string HncText(HncTextId id) {
    const TextPair& text = kTexts[static_cast<int>(id)];
    return g_LanguageIndex == 0 ? kt::Utf8ToCp936(text.chinese) : std::string(text.english);
}
