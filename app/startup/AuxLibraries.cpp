#include "app/startup/AuxLibraries.h"

#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/ParamTreeExports.h"

#include <dlfcn.h>

#include <string>

namespace {

// Beside the program, else beside the shared library, by full path: a bare name would be looked
// for along the search path of whoever calls dlopen, which need not be the program.
void* OpenAuxLibrary(const char* name) {
    Dl_info shared{};
    const std::string sharedFolder =
        ::dladdr(reinterpret_cast<void*>(&lumo::GetLibProgramFolder), &shared) && shared.dli_fname ? kt::ParentPath(shared.dli_fname) : std::string();
    for (const std::string& folder : {lumo::GetLibProgramFolder(), sharedFolder}) {
        const std::string path = kt::JoinPath(folder, name);
        if (!folder.empty() && kt::PathExists(path))
            if (void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return nullptr;
}

template <class F>
F* MerixExport(const char* name) {
    static void* library = OpenAuxLibrary("libMerix.so");
    return library ? reinterpret_cast<F*>(::dlsym(library, name)) : nullptr;
}

}  // namespace

int SetAboutelLanguage(int flag) {
    using Setter = int (*)(int);
    static const Setter setter = []() -> Setter {
        void* library = OpenAuxLibrary("libAboutel.so");
        return library ? reinterpret_cast<Setter>(::dlsym(library, "SetAbHlpLang")) : nullptr;
    }();
    return setter ? setter(flag) : -1;
}

int SetMerixLanguage(int flag) {
    static auto* const setter = MerixExport<int(int)>("SetMerixLanguage");
    return setter ? setter(flag) : -1;
}

int MerixGetUserPassword(char* buffer) {
    static auto* const prompt = MerixExport<int(char*)>("GetUserPassword");
    return prompt ? prompt(buffer) : GetUserPassword(buffer);
}

int MerixMillMacColorSet(float* colourRecords, int* g00Dashed) {
    static auto* const dialog = MerixExport<int(float*, int*)>("MillMacColorSet");
    return dialog ? dialog(colourRecords, g00Dashed) : MillMacColorSet(colourRecords, g00Dashed);
}
