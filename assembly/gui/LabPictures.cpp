/*
 * Turns key-coloured pixels fully transparent and puts bitmap resources on labels; ReadSeeThrough
 * resolves and loads a file, then hands the image to SeeThrough.
 */
#include "assembly/gui/LabPictures.h"

#include "platform/Paths.h"
#include "platform/gui/Resources.h"

#include <QLabel>

QImage SeeThrough(const QImage& picture, const std::function<bool(QRgb)>& isKey) {
    // The conversion gives each pixel one QRgb, so rows can be tested and written in place;
    // writing 0 clears colour and alpha together.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (isKey(row[x])) row[x] = 0;
    }
    return image;
}

QImage ReadSeeThrough(const std::string& path, const std::function<bool(QRgb)>& isKey) {
    if (path.empty()) return {};
    const QImage image(QString::fromStdString(kt::ResolvePath(path)));
    return image.isNull() ? QImage() : SeeThrough(image, isKey);
}

void SetBitmapPicture(QLabel* label, int bitmap) {
    const QPixmap picture = kt::LoadBitmapResource(bitmap);
    if (picture.isNull())
        label->setText("1");
    else
        label->setPixmap(picture);
}
