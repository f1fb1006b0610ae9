#pragma once
// The classroom client's exam messages reach the one paper dialog: the question list, "Exam
// start", "Exam stop", whether an exam runs, and the start-up offer to resume an exam. The dialog
// is made (hidden) through the session's paperDialog (set it before), or on the program's paper
// when that is not set; its answered papers are sent through the session's document.
class CClassroomSession;

void ConnectPaperDialog(CClassroomSession& session);
