/*
 * Runs message boxes with nobody at the screen: one test scripts the answers through a recording
 * sink, the other takes the sink away and checks what each set of buttons answers by itself.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, RecordingSinkRecordsAndAnswersFromItsScript) {
    kt::RecordingMessageBoxSink sink;
    kt::ScopedMessageBoxSink scope(&sink);
    sink.QueueAnswer(kt::IDYES);
    EXPECT_EQ(kt::MessageBox("Delete?", "Files", kt::MB_YESNO | kt::MB_ICONQUESTION), kt::IDYES);
    // An empty script gives the cautious answer.
    EXPECT_EQ(kt::MessageBox("Delete again?", "", kt::MB_YESNO), kt::IDNO);
    auto shown = sink.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Delete?");
    EXPECT_EQ(shown[0].caption, "Files");
    EXPECT_EQ(shown[0].type, kt::MB_YESNO | kt::MB_ICONQUESTION);
}

TEST(MessageBox, WithoutASinkNobodyIsAskedAndTheCautiousAnswerComesBack) {
    kt::ScopedMessageBoxSink scope(nullptr);
    EXPECT_EQ(kt::MessageBox("x", "", kt::MB_OK), kt::IDOK);
    // Cancel wins where the box has it, otherwise Abort; a box with OK alone has nothing else to
    // answer.
    EXPECT_EQ(kt::MessageBox("x", "", kt::MB_OKCANCEL), kt::IDCANCEL);
    EXPECT_EQ(kt::MessageBox("x", "", kt::MB_YESNOCANCEL), kt::IDCANCEL);
    EXPECT_EQ(kt::MessageBox("x", "", kt::MB_ABORTRETRYIGNORE), kt::IDABORT);
}

}  // namespace
