// LINK: LumoDll Qt6::Gui
// Pictures from bytes in memory (every image form Qt reads). Refusals show their box on standard
// error, as without a sink.
#include "sharedlib/media/Picture.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPicture picture;
    if (picture.Load(data, int(size)) && picture.Width() * picture.Height() <= 4096 * 4096) {
        QImage canvas(64, 64, QImage::Format_RGB32);
        QPainter painter(&canvas);
        picture.UpdateSizeOnDC(&painter);
        picture.Show(&painter, QRect(0, 0, 64, 64));
    }
    return 0;
}
