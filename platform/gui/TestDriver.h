#pragma once
// The test driver of the test build: a program started with KT_TEST_DRIVER=<socket path> listens
// there for a test that drives it as a user would, one command a line ("<name>\t<argument>..."),
// one reply a line ("OK\t<text>" or "ERR\t<why>", line breaks of the text as "\x1e"). Message
// boxes are answered (queued answers first, else Yes or OK) and kept for the test to read. A
// build without tests has no driver: StartTestDriver does nothing there.
//
// Widgets are named "<name>", "#<control id>" or "<window>/<name or #id>" (the window by its
// object name). Commands: ping, click, set, get, state ("visible enabled checked" as 0/1),
// accept and reject (the modal dialog on top), filedialog <path> (the open file dialog chooses
// the path), boxes (the boxes shown since the last call), answer <IDYES, IDNO, ...>, screenshot
// <png path>, and the commands a program adds.
#include <functional>
#include <string>
#include <vector>

namespace kt {

void StartTestDriver();
using TestDriverCommand = std::function<std::string(const std::vector<std::string>& arguments)>;
// A command of the program's own; its text is the reply (throwing std::runtime_error answers ERR).
void AddTestDriverCommand(const std::string& name, TestDriverCommand command);
// A command's argument as a whole number of int's range; anything else throws std::runtime_error
// naming it, which the driver answers as ERR.
int TestDriverNumber(const std::string& text);

}  // namespace kt
