#pragma once
// Pictures of the lab's windows: pictures with a see-through colour, and bitmap resources shown
// on labels.
#include <QImage>

#include <functional>
#include <string>

class QLabel;

// An ARGB copy of the picture in which the key pixels are see-through.
QImage SeeThrough(const QImage& picture, const std::function<bool(QRgb)>& isKey);
// The same of a picture file of the installation; null when it cannot be read.
QImage ReadSeeThrough(const std::string& path, const std::function<bool(QRgb)>& isKey);
// The label shows the bitmap resource, or the text "1" when there is none.
void SetBitmapPicture(QLabel* label, int bitmap);
