#pragma once
// A device picture for tests: a type name, a frame count and a rectangle.
#include "lab/core/ElemPicture.h"

#include <string>

class CFakePicture : public CElemPicture {
public:
    CFakePicture(std::string type, int frames, double x0, double y0, double x1, double y1, bool is2D = true)
        : m_type(std::move(type)), m_frames(frames), m_rect{x0, y0, x1, y1}, m_2d(is2D) {}

    std::string GetTypeName() const override { return m_type; }
    int GetFrameCount() const override { return m_frames; }
    void GetBoundingRect(double rect[4]) const override {
        for (int i = 0; i < 4; ++i) rect[i] = m_rect[i];
    }
    bool Is2D() const override { return m_2d; }

private:
    std::string m_type;
    int m_frames;
    double m_rect[4];
    bool m_2d;
};
