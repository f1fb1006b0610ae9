#include "app/startup/AuxLibraries.h"

#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"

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

}  // namespace

int SetAboutelLanguage(int flag) {
    using Setter = int (*)(int);
    static const Setter setter = []() -> Setter {
        void* library = OpenAuxLibrary("libAboutel.so");
        return library ? reinterpret_cast<Setter>(::dlsym(library, "SetAbHlpLang")) : nullptr;
    }();
    return setter ? setter(flag) : -1;
}
