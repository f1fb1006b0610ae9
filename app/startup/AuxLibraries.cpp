#include "app/startup/AuxLibraries.h"

#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/ParamTreeExports.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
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

// An export of an auxiliary library, the library opened once and kept; null without either.
template <typename Function>
Function AuxExport(const char* name, const char* symbol) {
    static std::mutex mutex;
    static std::map<std::string, void*> opened;
    std::lock_guard lock(mutex);
    auto found = opened.find(name);
    if (found == opened.end()) found = opened.emplace(name, OpenAuxLibrary(name)).first;
    return found->second ? reinterpret_cast<Function>(::dlsym(found->second, symbol)) : nullptr;
}

template <size_t N>
void Adopt(std::array<AuxPicture, N>& out, QImage* const (&images)[N]) {
    for (size_t i = 0; i < N; ++i) out[i].reset(images[i]);
}

}  // namespace

int SetAboutelLanguage(int flag) {
    const auto setter = AuxExport<int (*)(int)>("libAboutel.so", "SetAbHlpLang");
    return setter ? setter(flag) : -1;
}

int InstallCamHook(QObject* window) {
    const auto install = AuxExport<int (*)(QObject*, unsigned)>("libKTCamHook.so", "InstallMyHook");
    return install ? install(window, 0) : 0;
}

int UninstallCamHook(QObject* window) {
    const auto uninstall = AuxExport<int (*)(QObject*)>("libKTCamHook.so", "UninstallMyHook");
    return uninstall ? uninstall(window) : 0;
}

std::array<AuxPicture, 8> LoadToolPictures(const char* library) {
    std::array<AuxPicture, 8> out;
    using Getter = int (*)(QImage**, QImage**, QImage**, QImage**, QImage**, QImage**, QImage**, QImage**);
    if (const auto getter = AuxExport<Getter>(library, "GetTolvanBitmap")) {
        QImage* images[8] = {};
        getter(&images[0], &images[1], &images[2], &images[3], &images[4], &images[5], &images[6], &images[7]);
        Adopt(out, images);
    }
    return out;
}

HandUnitPictures LoadHandUnitPictures(const char* library) {
    HandUnitPictures out;
    if (const auto getter = AuxExport<int (*)(QImage**, QImage**, QImage**, QImage**)>(library, "GetBq2CtrlHandUnitHandleBitmap")) {
        QImage* wheel = nullptr;
        QImage* plate = nullptr;
        QImage* axis[5] = {};
        QImage* step[3] = {};
        getter(&wheel, axis, step, &plate);
        out.wheel.reset(wheel);
        out.plate.reset(plate);
        Adopt(out.axis, axis);
        Adopt(out.step, step);
    }
    return out;
}

OipanelPictures LoadOipanelPictures(const char* library) {
    OipanelPictures out;
    using Getter = int (*)(QImage**, QImage**, QImage**, QImage**, QImage**);
    if (const auto getter = AuxExport<Getter>(library, "GetOipanelBitmap")) {
        QImage* feed[21] = {};
        QImage* spindle[8] = {};
        QImage* button[2] = {};
        QImage* key[2] = {};
        QImage* legend = nullptr;
        getter(feed, spindle, button, key, &legend);
        Adopt(out.feed, feed);
        Adopt(out.spindle, spindle);
        Adopt(out.button, button);
        Adopt(out.key, key);
        out.legend.reset(legend);
    }
    return out;
}

RotaryPanelPictures LoadRotaryPanelPictures(const char* library) {
    RotaryPanelPictures out;
    using ModeGetter = int (*)(QImage**, QImage**, QImage**, QImage**, QImage**, QImage**, QImage**, QImage**, QImage**,
                               QImage**, QImage**, QImage**, QImage**, QImage**, QImage**);
    if (const auto getter = AuxExport<ModeGetter>(library, "GetBq2CtrlModeBitmap")) {
        QImage* m[15] = {};
        getter(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &m[9], &m[10], &m[11], &m[12], &m[13], &m[14]);
        Adopt(out.mode, m);
    }
    if (const auto getter = AuxExport<int (*)(QImage**)>(library, "GetBq2CtrlFeedBitmap")) {
        QImage* feed[23] = {};
        getter(feed);
        Adopt(out.feed, feed);
    }
    if (const auto getter = AuxExport<int (*)(QImage**)>(library, "GetBq2CtrlAxisBitmap")) {
        QImage* spindle[8] = {};
        getter(spindle);
        Adopt(out.spindle, spindle);
    }
    if (const auto getter = AuxExport<int (*)(QImage**)>(library, "GetBq2CtrlHandleBitmap")) {
        QImage* wheel = nullptr;
        getter(&wheel);
        out.wheel.reset(wheel);
    }
    return out;
}

int SetMerixLanguage(int flag) {
    const auto setter = AuxExport<int (*)(int)>("libMerix.so", "SetMerixLanguage");
    return setter ? setter(flag) : -1;
}

int MerixGetUserPassword(char* buffer) {
    const auto prompt = AuxExport<int (*)(char*)>("libMerix.so", "GetUserPassword");
    return prompt ? prompt(buffer) : GetUserPassword(buffer);
}

int MerixMillMacColorSet(float* colourRecords, int* g00Dashed) {
    const auto dialog = AuxExport<int (*)(float*, int*)>("libMerix.so", "MillMacColorSet");
    return dialog ? dialog(colourRecords, g00Dashed) : MillMacColorSet(colourRecords, g00Dashed);
}
