// LINK: lab_core lab_view common fanuc0i_core
// The wiring lab's readers on arbitrary bytes: the terminal list "linksocket.txt", the element and
// wire keys of a lab file's sections, the cable end keys and the cable catalogue "cable.ini", and
// the FANUC 0i T unit's state of a section.
#include "common/IniFile.h"
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"
#include "lab/core/ElemPicture.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Stands in for a loaded image with a fixed 20 by 20 square around the origin, so the element has
// a size without any picture file.
class Picture : public CElemPicture {
public:
    std::string GetTypeName() const override { return "FUZZ"; }
    int GetFrameCount() const override { return 3; }
    void GetBoundingRect(double rect[4]) const override {
        rect[0] = rect[1] = -10;
        rect[2] = rect[3] = 10;
    }
    bool Is2D() const override { return true; }
};

class Shell : public CLabShell {
public:
    bool IsExamScreen() const override { return exam; }
    int GetLabVariant() const override { return variant; }
    bool exam = false;
    int variant = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = "/tmp/kt_labfile_fuzz_" + std::to_string(getpid());
    // Static because Install is given a pointer to it. Its two fields are set again on every run,
    // so nothing carries over from the previous input.
    static Shell shell;
    static Picture picture;
    std::filesystem::create_directories(dir);
    CLabShell::Install(&shell);
    // Bit 0 picks the exam screen and bits 1 and 2 the variant. A file starting with '[' (91)
    // therefore runs on the exam screen as variant 1. The size test keeps an empty input from
    // being read.
    shell.exam = size > 0 && (data[0] & 1);
    shell.variant = size > 0 ? (data[0] >> 1) % 4 : 0;

    const std::string text(reinterpret_cast<const char*>(data), size);
    CLibElem elem;
    elem.SetPicture(&picture);
    // The sockets are loaded before the section loop because the cable ends below look up their
    // names in this same element.
    elem.LoadLinkSocketsFromText(text);

    const std::string path = dir + "/cable.ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CIniFile file(path);
    file.ReadFile();
    // The cap of 16 sections bounds the run time, as each pass reads the cable catalogue from disk
    // again.
    for (int k = 0; k < file.GetNumKeys() && k < 16; ++k) {
        const std::string section = file.GetSectionName(k);
        elem.ReadData(section, file);
        fanuc0i::ReadLabFileMode(file, section, 0);
        CEDevicePLine wire;
        wire.LoadWire(section, file);
        CEDevicePLine cable;
        cable.SetCable("FUZZ");
        // The catalogue is looked for in the folder, so the file written above serves as both lab
        // file and catalogue. The end steps run only when it is accepted.
        if (cable.LoadCableCatalog(dir)) {
            cable.LoadCableEnds(section, file, [&](int, const std::string& name) { return elem.FindSocketByName(name); });
            cable.SelectNextEnd();
            cable.StepSelectedEndAction(1, 30);
            CIniFile out;
            cable.SaveWire(section, out);
        }
        CIniFile out;
        elem.WriteData(section, out);
        wire.SaveWire(section, out);
    }
    // Takes the shell out again so that nothing uses it between runs.
    CLabShell::Install(nullptr);
    return 0;
}
