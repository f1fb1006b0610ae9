#pragma once
// Reporting output messages: each takes the next running number from the controller state's
// message counter, is stamped with the current time and is appended to g_OutputMessages. With
// refresh non-zero the output window, when it exists, shows it.
#include <atomic>
#include <cstddef>
#include <string_view>

// The output and score window as the message adders see it.
class IEkcncOutput {
public:
    virtual ~IEkcncOutput() = default;
    virtual void Refresh() = 0;
};

// The output window, or null while it does not exist.
IEkcncOutput* GetOutputWindow();
void SetOutputWindow(IEkcncOutput* window);

// The counter the running numbers come from (the controller state's); null returns to a
// program-wide counter of our own.
void SetMessageCounter(std::atomic<int>* counter);

void AddOutputMessage(std::string_view text, int refresh);
// Kind 11 for level 1, 12 for level 2, 10 for any other level.
void AddOutputWarning(std::string_view text, int refresh, int level);
// Kind 21 for level 1, 22 for level 2, 20 for any other level.
void AddOutputError(std::string_view text, int refresh, int level);
// Kind 30; always refreshes the window when it exists.
void AddOutputNotice(std::string_view text);
// A cycle start refused because the machine door is open: a warning of `level`, except the first
// of the program's life, which tells the student where the door is without a deduction (kind 13,
// drawn as a warning). Refreshes the window.
void AddDoorOpenRefusal(std::string_view text, int level);

// The output window's limit: when the list holds more than bufferSize entries, the oldest
// trunc(bufferSize x 0.25) are removed. Returns how many were removed.
size_t TrimOutputMessages(int bufferSize);
