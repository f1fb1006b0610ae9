#include "nc/ProgramSelect.h"

#include "nc/LumoCFLBuffer.h"
#include "state/StateParams.h"

bool SelectAndLoadProgram(CStateParams& state, int index, std::string& error) {
    error.clear();
    if (!state.SelectProgramByIndex(index)) return false;
    // The application's check may have loaded it already; the caller needs the text of this file.
    if (!g_ProgramBuffer.LoadProgram(0, {})) {
        error = g_ProgramBuffer.GetErrorText();
        return false;
    }
    return true;
}
