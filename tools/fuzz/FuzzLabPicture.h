#pragma once
// Pictures of the fuzzed labs: a 2-D box of 20 by 20 with two frames for every component, so that
// the lab reads each component's terminal list and places its devices without picture files.
#include "lab/core/ElemPicture.h"
#include "lab/core/ElemPictureLoader.h"

#include <memory>
#include <string>

class FuzzLabPicture : public CElemPicture {
public:
    explicit FuzzLabPicture(std::string type) : m_type(std::move(type)) {}
    std::string GetTypeName() const override { return m_type; }
    int GetFrameCount() const override { return 2; }
    void GetBoundingRect(double rect[4]) const override {
        rect[0] = rect[1] = -10;
        rect[2] = rect[3] = 10;
    }
    bool Is2D() const override { return true; }

private:
    std::string m_type;
};

class FuzzLabPictureLoader : public CElemPictureLoader {
public:
    std::unique_ptr<CElemPicture> LoadPicture(const tag_ComponentPictureSource& source, std::string&) override {
        return std::make_unique<FuzzLabPicture>(source.typeName);
    }
};
