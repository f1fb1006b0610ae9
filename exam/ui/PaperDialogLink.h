#pragma once
// The classroom client's exam messages reach the one paper dialog: the question list, "Exam
// start", "Exam stop", whether an exam runs, and the start-up offer to resume an exam. The dialog
// is made (hidden) through the session's paperDialog, or on the program's paper when that is not
// set.
class CClassroomSession;

void ConnectPaperDialog(CClassroomSession& session);
