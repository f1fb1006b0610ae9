#pragma once
// Loads the picture of one lab component (device, cable or multimeter probe) for the lab model's
// picture cache. The device picture class installs its loader at start-up; until one is installed
// no picture can be loaded and the lab places nothing.
#include <memory>
#include <string>

class CElemPicture;

// Where a component's picture comes from, as the component library names it.
struct tag_ComponentPictureSource {
    std::string typeName;  // the cache key: the type string the element was asked for
    int classIndex = 0;    // class and item of the component in the component library, from 0
    int itemIndex = 0;
    std::string folder;    // the component's folder: <program folder>/Component/<class>/<item>
    // The box around the element follows the extent of each frame (the multimeter probe).
    bool useFrameExtents = false;
};

class CElemPictureLoader {
public:
    virtual ~CElemPictureLoader() = default;

    // The picture read from the folder's 2-D picture files, or null with `error` set when none can
    // be made (a null picture is never cached). A loader may instead give a picture that draws
    // as its outline box when the files are missing or damaged, with `error` saying why.
    virtual std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string& error) = 0;

    // The installed loader, or null.
    static CElemPictureLoader* Get();
    // Not owned; nullptr uninstalls.
    static void Install(CElemPictureLoader* loader);
};
