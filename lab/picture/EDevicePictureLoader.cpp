/*
 * Loads one component's picture as a CEDevice and hands it over even when the load failed, with
 * the reason in `error`.
 */
#include "lab/picture/EDevicePictureLoader.h"

#include "lab/picture/EDevice.h"

std::unique_ptr<CElemPicture> CEDevicePictureLoader::LoadPicture(const tag_ComponentPictureSource& source,
                                                                 std::string& error) {
    std::unique_ptr<CEDevice> picture =
        CEDevice::FromFolder(source.typeName, source.classIndex, source.itemIndex, source.folder);
    if (source.useFrameExtents) picture->SetUseFrameExtents(1);
    if (!picture->IsLoaded()) error = picture->GetLoadError();
    return picture;
}

void CEDevicePictureLoader::InstallForProgram() {
    // Static, so the installed pointer stays valid after this call returns.
    static CEDevicePictureLoader loader;
    CElemPictureLoader::Install(&loader);
}
