#pragma once
// One picture of a bitmap library's own resources, by its id: a new image the caller owns, or
// nullptr when it cannot be loaded.
#include <QImage>
#include <QString>

namespace auxlibs {

inline QImage* LoadBitmap(const char* library, int id) {
    QImage image(QStringLiteral(":/%1/%2.bmp").arg(QLatin1String(library)).arg(id));
    return image.isNull() ? nullptr : new QImage(std::move(image));
}

// Fills `count` slots from `ids`, in that order; a null array is skipped.
inline void LoadBitmaps(const char* library, QImage** handles, const int* ids, int count) {
    if (!handles) return;
    for (int i = 0; i < count; ++i) handles[i] = LoadBitmap(library, ids[i]);
}

inline void LoadBitmapInto(const char* library, QImage** slot, int id) {
    if (slot) *slot = LoadBitmap(library, id);
}

}  // namespace auxlibs
