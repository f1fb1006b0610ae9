// Textures from BMP files.
#include "graphics/GlauxShapes.h"
#include "graphics/LUMOGL.h"
#include "graphics/readers/BmpFile.h"

#include <GL/gl.h>
#include <GL/glu.h>

std::unique_ptr<AuxRGBImage> AuxDibImageLoad(const std::string& path) {
    int width = 0, height = 0;
    const std::vector<unsigned char> rgba = LoadBmpFile(path, width, height);
    if (rgba.empty()) return nullptr;
    auto image = std::make_unique<AuxRGBImage>();
    image->sizeX = width;
    image->sizeY = height;
    image->data.resize(size_t(width) * size_t(height) * 3);
    // Drops the alpha byte: the second pixel goes from bytes 4 to 6 to bytes 3 to 5.
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
        image->data[o] = rgba[i];
        image->data[o + 1] = rgba[i + 1];
        image->data[o + 2] = rgba[i + 2];
    }
    return image;
}

std::unique_ptr<AuxRGBImage> LoadDibImage(const std::string& path) {
    if (path.empty()) return nullptr;
    return AuxDibImageLoad(path);
}

unsigned CLUMOGL::LoadTexture(const std::string& path) {
    int width = 0, height = 0;
    const std::vector<unsigned char> rgba = LoadBmpFile(path, width, height);
    if (rgba.empty()) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // GLU rescales sizes that are not powers of two. Rows of 4 bytes a pixel meet the default
    // unpack alignment at any width.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return texture;
}

int LoadTextureRGB(const std::string& path, unsigned& texture) {
    const std::unique_ptr<AuxRGBImage> image = LoadDibImage(path);
    if (!image) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The default minifying filter needs mipmaps. Only level 0 is loaded here, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Rows of 3 bytes a pixel are packed, whatever the width.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // With the default alignment of 4, GL would take a 9-byte row of 3 pixels as 12 bytes. The
    // push and pop give the caller its own setting back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL copies the pixels during the call, so the image may be freed on return.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image->sizeX, image->sizeY, 0, GL_RGB, GL_UNSIGNED_BYTE, image->data.data());
    glPopClientAttrib();
    // Written only on success; a failed load leaves the caller's value untouched.
    texture = name;
    return 1;
}
