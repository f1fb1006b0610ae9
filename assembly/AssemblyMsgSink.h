#pragma once
// Where the assembly lab's model operations report to the student: the lab frame implements these
// operations (tips and messages, element lists, step marks, progress) and registers itself once
// its client area exists. Until then, and after it is unregistered, every report is dropped and
// the operation goes on. Texts are CP936. GUI thread only.
#include <string>
#include <string_view>

class CAssemblyMsgSink {
public:
    virtual ~CAssemblyMsgSink() = default;

    // Units of a library element still available in the select bar (0: none offered).
    virtual int GetElementCount(const std::string& key) { return 0; }
    // 1 when a unit was taken (or put back); 0 otherwise.
    virtual int TakeElement(const std::string& key) { return 0; }
    virtual int ReturnElement(const std::string& key) { return 0; }
    virtual int ReturnComponent(const std::string& key) { return 0; }
    // The status line and the message list; an empty tip shows nothing.
    virtual void ShowTip(const std::string& text) {}
    // The status line alone.
    virtual void SetStatusText(const std::string& text) {}
    virtual void ShowBars(int show) {}
    // Kind 1 and kind 2 lines of the message list.
    virtual void AddTipMessage(const std::string& text) {}
    virtual void AddErrorMessage(const std::string& text) {}
    // The step list's entry of an element, by the element's id.
    virtual void MarkStep(const std::string& key, int done) {}
    virtual void MarkTransparent(int flag) {}
    virtual void ResetElementLists() {}
    // Every tile back at its units of the assembly start, and every step mark set or cleared.
    virtual void ResetElementListsForAssembly() {}
    virtual void MarkAllSteps(int done) {}
    virtual void UpdateProgress() {}
};

extern CAssemblyMsgSink* g_pAssemblyMsgSink;
void SetAssemblyMessageSink(CAssemblyMsgSink* sink);

// Kind 1 and kind 2 messages through the sink, when one is registered.
void SendAssemblyTip(const std::string& text);
void SendAssemblyError(const std::string& text);

// The text of section "AssemblyDoc" with that key, formatted with the one argument, as an error.
void ReportAssemblyError(std::string_view key, std::string_view argument);
