#pragma once
// In place of the OpenGL auxiliary library: its solid box and cylinder and its image loader.
#include <memory>
#include <string>
#include <vector>

// A box centred on the current origin: width along x, height along y, depth along z.
void AuxSolidBox(double width, double height, double depth);
// A GLU cylinder of 12 slices and 2 stacks turned onto the y axis, from y = 1 down to
// y = 1 - height.
void AuxSolidCylinder(double radius, double height);

// An image as the auxiliary library hands it over: 3 bytes (red, green, blue) a pixel, rows from
// the bottom, packed.
struct AuxRGBImage {
    int sizeX = 0, sizeY = 0;
    std::vector<unsigned char> data;
};

// A 24-bit BMP file (read by the checked BMP reader); null when it is not one.
std::unique_ptr<AuxRGBImage> AuxDibImageLoad(const std::string& path);
// The same, null for an empty path or a file that cannot be opened.
std::unique_ptr<AuxRGBImage> LoadDibImage(const std::string& path);
