/*
 * Gives each reported message a number and a kind, appends it to g_OutputMessages and optionally
 * refreshes the window. The public adders choose the kind and pass through Add, which appends
 * before it refreshes so that the redraw can find the new message. The window and counter are
 * borrowed pointers: whoever sets them must reset them before those objects go.
 */
#include "state/OutputMessages.h"

#include "state/EkcncError.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

namespace {
std::atomic<IEkcncOutput*> g_window{nullptr};
std::atomic<int> g_ownCounter{0};
std::atomic<std::atomic<int>*> g_counter{nullptr};

void Add(int kind, std::string_view text, bool refresh) {
    std::atomic<int>* counter = g_counter.load();
    CEkcncError message;
    message.SetNumberAndText((counter ? *counter : g_ownCounter).fetch_add(1), text);
    message.SetKind(kind);
    g_OutputMessages.Append(message);
    if (!refresh) return;
    if (IEkcncOutput* window = g_window.load()) window->Refresh();
}
}  // namespace

IEkcncOutput* GetOutputWindow() { return g_window.load(); }
void SetOutputWindow(IEkcncOutput* window) { g_window.store(window); }
void SetMessageCounter(std::atomic<int>* counter) { g_counter.store(counter); }

void AddOutputMessage(std::string_view text, int refresh) { Add(KIND_MESSAGE, text, refresh != 0); }
void AddOutputWarning(std::string_view text, int refresh, int level) { Add(WarningKind(level), text, refresh != 0); }
void AddOutputError(std::string_view text, int refresh, int level) { Add(ErrorKind(level), text, refresh != 0); }
void AddOutputNotice(std::string_view text) { Add(KIND_NOTICE, text, true); }

void AddDoorOpenRefusal(std::string_view text, int level) {
    // Counts refusals while no state object exists; once one does, its own counter decides which
    // refusal is the first.
    static std::atomic<int> withoutState{0};
    std::atomic<int>& refusals = g_pStateParams ? g_pStateParams->m_doorRefusals : withoutState;
    Add(refusals.fetch_add(1) == 0 ? KIND_WARNING_UNSCORED : WarningKind(level), text, true);
}

// With bufferSize 100 and 101 entries, 25 go and 76 stay; below 4 the quarter truncates to 0 and
// nothing goes.
size_t TrimOutputMessages(int bufferSize) {
    if (bufferSize < 0 || g_OutputMessages.Size() <= size_t(bufferSize)) return 0;
    size_t count = size_t(bufferSize) / 4;
    g_OutputMessages.RemoveOldest(count);
    return count;
}
