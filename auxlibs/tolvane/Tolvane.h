#pragma once
// libTolvane.so: the eight milling-tool pictures (109 x 231), a new image per handle that the
// caller deletes, nullptr where a picture cannot be loaded. Returns 1.
class QImage;

extern "C" {
int GetTolvanBitmap(QImage** flatEndMill, QImage** ballNoseEndMill, QImage** drill, QImage** cornerRadiusEndMill,
                    QImage** reamer, QImage** tap, QImage** faceMill90, QImage** faceMill45);
}
