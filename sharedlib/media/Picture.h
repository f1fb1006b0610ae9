#pragma once
// A picture held by the shared library: loaded from a file, a resource of the library or bytes in
// memory (BMP, JPEG, PNG, GIF, ICO: whatever Qt's image readers take) and drawn into a painter,
// whole or in part, centred or stretched. Metafiles and OLE pictures have no form here and are
// refused. Failures show a box with the caption "CPicture Error" and return 0.
//
// The picture's own units are 0.01 mm (the size at 96 pixels per inch); its pixel size follows
// the resolution of the painter given to UpdateSizeOnDC.
#include "sharedlib/core/LumoExport.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

class LUMO_API CPicture {
public:
    // left, top, right, bottom; the part area is in the picture's own units.
    struct Rect {
        long left = 0, top = 0, right = 0, bottom = 0;
    };

    CPicture();
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Each Load releases the picture held before; 1 when the new one decoded.
    int Load(const QString& path);
    int Load(unsigned resourceId, const char* resourceType);
    int Load(const std::uint8_t* data, int count);
    int LoadPictureData(const std::uint8_t* data, int count);
    void FreePictureData();

    void PicSetShowPartArea(Rect partArea, int showPart, int displayMode);
    int UpdateSizeOnDC(QPainter* painter);

    // Centred in the rectangle where it is larger than the picture, else fills that direction.
    int Show(QPainter* painter, const QRect& rect);
    // At p, size q + scale x picture size.
    int Show(QPainter* painter, QPoint p, QPoint q, int scaleX, int scaleY);
    int ShowBitmapResource(QPainter* painter, unsigned bitmapId, QPoint at);
    int SaveAsBitmap(const QString& path);

    bool HasPicture() const { return !m_image.isNull(); }
    long Width() const { return m_width; }
    long Height() const { return m_height; }
    // Size in 0.01 mm.
    long HimetricWidth() const { return m_hmWidth; }
    long HimetricHeight() const { return m_hmHeight; }
    int DataSize() const { return m_dataSize; }
    int DisplayMode() const { return m_displayMode; }
    Rect PartArea() const { return m_partArea; }
    bool ShowPart() const { return m_showPart != 0; }
    const QImage& Image() const { return m_image; }

    // The library's resources: picture bytes by id and type ("BITMAP" for ShowBitmapResource).
    static void AddResource(unsigned id, const std::string& type, std::vector<std::uint8_t> bytes);
    static void RemoveResources();

private:
    void SetPixelSize(int dpiX, int dpiY);

    int m_displayMode = 4;
    Rect m_partArea;
    int m_showPart = 0;
    QImage m_image;
    std::vector<std::uint8_t> m_data;  // the bytes it was loaded from: its saved form
    long m_hmWidth = 0;
    long m_hmHeight = 0;
    long m_height = 0;
    int m_dataSize = 0;
    long m_width = 0;
    int m_ppiX = 96;
    int m_ppiY = 96;
};
