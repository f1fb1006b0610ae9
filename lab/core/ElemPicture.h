#pragma once
// The device picture an element shows: shared by all elements of one device type and never owned
// by them. The device picture class of the lab devices implements it.
#include <string>

class CElemPicture {
public:
    virtual ~CElemPicture() = default;

    // The device type string (the DEVICE%d value of the lab file).
    virtual std::string GetTypeName() const = 0;
    // Number of picture frames, at least 1.
    virtual int GetFrameCount() const = 0;
    // The picture's rectangle x0, y0, x1, y1 in picture coordinates.
    virtual void GetBoundingRect(double rect[4]) const = 0;
    // The picture was loaded from its 2D files; only then does an element read its terminal list.
    virtual bool Is2D() const = 0;

    // Selects frame `state` when 1 <= state <= frame count (1), else leaves the frame (0).
    virtual int SelectFrame(int state) { return 0; }
};
