/*
 * Keeps one global, non-owning pointer to the sink and forwards tips and errors through it,
 * testing it for null on each call.
 */
#include "assembly/AssemblyMsgSink.h"

#include "common/GlobalIni.h"
#include "platform/TextFormat.h"

CAssemblyMsgSink* g_pAssemblyMsgSink = nullptr;

void SetAssemblyMessageSink(CAssemblyMsgSink* sink) { g_pAssemblyMsgSink = sink; }

void SendAssemblyTip(const std::string& text) {
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddTipMessage(text);
}

void SendAssemblyError(const std::string& text) {
    if (g_pAssemblyMsgSink) g_pAssemblyMsgSink->AddErrorMessage(text);
}

void ReportAssemblyError(std::string_view key, std::string_view argument) {
    // Returning first also spares the language lookup when no sink would take the text.
    if (!g_pAssemblyMsgSink) return;
    const std::string format = g_LangMain.GetValueNoMark("AssemblyDoc", std::string(key));
    g_pAssemblyMsgSink->AddErrorMessage(kt::FormatText(format, {argument}));
}
