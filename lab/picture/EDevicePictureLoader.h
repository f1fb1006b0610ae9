#pragma once
// The lab model's picture loader over the device picture class: every component gets a picture;
// one whose files are missing or damaged is logged and drawn as its outline box, so that a lab
// with such a device still opens.
#include "lab/core/ElemPictureLoader.h"

class CEDevicePictureLoader : public CElemPictureLoader {
public:
    std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string& error) override;

    // Installs one loader for the whole program (start-up).
    static void InstallForProgram();
};
