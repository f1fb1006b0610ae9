/*
 * Decodes picture bytes into one ARGB32 image, keeps the bytes beside it for saving, and draws the
 * image whole or in part. The Load overloads fetch bytes from a file or a process-wide resource
 * table and end in LoadPictureData. The size is held in 0.01 mm, and SetPixelSize derives the
 * pixel size from it: at 96 per inch after a load, at the painter's resolution after
 * UpdateSizeOnDC. Call UpdateSizeOnDC before showing on a device of another resolution, because
 * Show works with the pixel size.
 */
#include "sharedlib/media/Picture.h"

#include "common/IniStore.h"
#include "platform/MessageBox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr const char* kCaption = "CPicture Error";
constexpr const char* kNoMemory = "Can not allocate enough memory\t";
constexpr const char* kNotSupported = "IPicture interface is not supported\t";
constexpr int kHimetricPerInch = 2540;
// Larger pictures are refused before decoding; a header that lies about its size stops here.
constexpr int kMaxSide = 32768;
// 64 Mi pixels take 256 MiB as ARGB32; 8192 x 8192 is just allowed.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

void ShowError(const std::string& text) { kt::MessageBox(text, kCaption, kt::MB_OK | kt::MB_ICONERROR); }

// Multiply-divide rounded half away from zero.
long MulDiv(long a, long b, long c) {
    if (c == 0) return -1;
    const long long p = (long long)a * b;
    // Adding half the divisor does the rounding: 100 pixels at 96 per inch are 254000 / 96 =
    // 2645.8, so 2646 units, and 2646 * 96 / 2540 comes back as 100.
    const long long q = (std::llabs(p) + std::llabs((long long)c) / 2) / std::llabs((long long)c);
    return long((p >= 0) == (c > 0) ? q : -q);
}

// Each test checks the length before it reads, so short data is simply no metafile. The header
// bytes decide; file name and resource type play no part.
bool IsMetafile(const std::uint8_t* d, int n) {
    if (n >= 4 && d[0] == 0xD7 && d[1] == 0xCD && d[2] == 0xC6 && d[3] == 0x9A) return true;  // placeable WMF
    if (n >= 44 && d[0] == 1 && d[1] == 0 && d[2] == 0 && d[3] == 0 && std::memcmp(d + 40, " EMF", 4) == 0) return true;
    if (n >= 6 && (d[0] == 1 || d[0] == 2) && d[1] == 0 && d[2] == 9 && d[3] == 0) return true;  // plain WMF header
    return false;
}

struct ResourceTable {
    std::mutex mutex;
    std::map<std::pair<unsigned, std::string>, std::vector<std::uint8_t>> entries;
};
// A function-local static is built at first use, so AddResource also works from static
// initialisers.
ResourceTable& Resources() {
    static ResourceTable table;
    return table;
}

bool FindResource(unsigned id, const std::string& type, std::vector<std::uint8_t>& out) {
    ResourceTable& t = Resources();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find({id, type});
    if (it == t.entries.end()) return false;
    // A copy, so the caller decodes after the lock is released and RemoveResources cannot take the
    // bytes away meanwhile.
    out = it->second;
    return true;
}

bool IsPrinting(QPainter* painter) {
    QPaintDevice* device = painter->device();
    return device && device->devType() == QInternal::Printer;
}

}  // namespace

CPicture::CPicture() = default;

CPicture::~CPicture() { FreePictureData(); }

void CPicture::AddResource(unsigned id, const std::string& type, std::vector<std::uint8_t> bytes) {
    ResourceTable& t = Resources();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A second entry with the same id and type replaces the first.
    t.entries[{id, type}] = std::move(bytes);
}

void CPicture::RemoveResources() {
    ResourceTable& t = Resources();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.entries.clear();
}

// The old picture goes before the file is read, so a failed load leaves no picture at all.
int CPicture::Load(const QString& path) {
    FreePictureData();
    std::string bytes;
    if (!kt::ReadWholeFile(path.toStdString(), bytes)) {
        int err = errno ? errno : ENOENT;
        ShowError(std::string(std::strerror(err)) + "\t");
        return 0;
    }
    return Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), int(bytes.size()));
}

int CPicture::Load(unsigned resourceId, const char* resourceType) {
    FreePictureData();
    std::vector<std::uint8_t> bytes;
    if (!FindResource(resourceId, resourceType ? resourceType : "", bytes)) {
        ShowError("FindResource() Failed\t");
        return 0;
    }
    if (bytes.empty()) {
        ShowError("LoadResource() Failed\t");
        return 0;
    }
    return Load(bytes.data(), int(bytes.size()));
}

int CPicture::Load(const std::uint8_t* data, int count) {
    FreePictureData();
    if (!LoadPictureData(data, count)) return 0;
    // LoadPictureData also returns 1 for bytes that do not decode, so its result alone does not
    // tell whether a picture is held.
    return HasPicture() ? 1 : 0;
}

// Returns 0 for a metafile or a failed conversion, both with a box; empty, oversized or
// undecodable input returns 1 with no picture and no box. The sizes are set only once the image is
// converted, so without an image they stay 0.
int CPicture::LoadPictureData(const std::uint8_t* data, int count) {
    FreePictureData();
    if (!data || count <= 0) return 1;  // nothing decodes: no picture
    if (IsMetafile(data, count)) {
        ShowError(kNotSupported);
        return 0;
    }
    QByteArray bytes(reinterpret_cast<const char*>(data), count);
    // The reader pulls from buffer and buffer from bytes, so both are declared before the reader
    // and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > kMaxSide || size.height() > kMaxSide || qint64(size.width()) * size.height() > kMaxPixels))
        return 1;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return 1;
    m_image = image.convertToFormat(QImage::Format_ARGB32);
    if (m_image.isNull()) {
        ShowError(kNoMemory);
        return 0;
    }
    m_data.assign(data, data + count);
    m_dataSize = count;
    m_hmWidth = MulDiv(m_image.width(), kHimetricPerInch, 96);
    m_hmHeight = MulDiv(m_image.height(), kHimetricPerInch, 96);
    SetPixelSize(96, 96);
    return 1;
}

void CPicture::FreePictureData() {
    // Without an image the members below are already clear.
    if (m_image.isNull()) return;
    m_image = QImage();
    m_data.clear();
    m_height = 0;
    m_dataSize = 0;
    m_width = 0;
    m_hmWidth = m_hmHeight = 0;
}

// Starts from the 0.01 mm size and not from the last pixel size, so repeated calls do not pile up
// rounding: 2646 units give 100 pixels at 96 per inch and 125 at 120.
void CPicture::SetPixelSize(int dpiX, int dpiY) {
    m_ppiX = dpiX;
    m_ppiY = dpiY;
    m_width = MulDiv(m_hmWidth, dpiX, kHimetricPerInch);
    m_height = MulDiv(m_hmHeight, dpiY, kHimetricPerInch);
}

void CPicture::PicSetShowPartArea(Rect partArea, int showPart, int displayMode) {
    m_partArea = partArea;
    m_showPart = showPart;
    m_displayMode = displayMode;
}

// On failure the pixel size becomes 0, and Show into a rectangle then returns 0 until a later call
// or load succeeds.
int CPicture::UpdateSizeOnDC(QPainter* painter) {
    if (!painter || !painter->device() || m_image.isNull()) {
        m_width = m_height = 0;
        return 0;
    }
    // On a printer the pixel size stays that of 96 per inch, whatever the printer's resolution.
    if (IsPrinting(painter))
        SetPixelSize(96, 96);
    else
        SetPixelSize(painter->device()->logicalDpiX(), painter->device()->logicalDpiY());
    return 1;
}

// Each direction is settled by itself: for a picture 100 wide, a rectangle 200 wide at left 10
// gives left 60 and width 100, while one 80 wide is filled.
int CPicture::Show(QPainter* painter, const QRect& rect) {
    if (!painter || !painter->isActive() || m_image.isNull() || m_width <= 0 || m_height <= 0) return 0;
    const int left = rect.left(), top = rect.top();
    const int rw = rect.width(), rh = rect.height();
    QRect dest;
    // Centring starts from the rectangle's own corner.
    if (rw > m_width)
        dest.setLeft(left + (rw - int(m_width)) / 2), dest.setWidth(int(m_width));
    else
        dest.setLeft(left), dest.setWidth(rw);
    // setTop moves only the top edge and so changes the height, which is why setHeight follows it,
    // as setWidth follows setLeft.
    if (rh > m_height)
        dest.setTop(top + (rh - int(m_height)) / 2), dest.setHeight(int(m_height));
    else
        dest.setTop(top), dest.setHeight(rh);

    QRect source = m_image.rect();
    if (m_showPart) {
        // Part area in 0.01 mm, clipped to the picture, turned into image pixels.
        long l = std::labs(m_partArea.left), t = std::labs(m_partArea.top);
        // The extent comes from the signed edges, so a negative left is mirrored but the width is
        // kept: -100 to 400 becomes 100 to 600.
        long r = l + (m_partArea.right - m_partArea.left), b = t + (m_partArea.bottom - m_partArea.top);
        l = std::clamp(l, 0L, m_hmWidth), r = std::clamp(r, 0L, m_hmWidth);
        t = std::clamp(t, 0L, m_hmHeight), b = std::clamp(b, 0L, m_hmHeight);
        // An area outside the picture draws nothing and still counts as shown. Past this test both
        // 0.01 mm sizes are above 0, so the divisions below are defined.
        if (r <= l || b <= t) return 1;
        const double fx = double(m_image.width()) / double(m_hmWidth);
        const double fy = double(m_image.height()) / double(m_hmHeight);
        QRectF part(l * fx, t * fy, (r - l) * fx, (b - t) * fy);
        // dest was worked out from the whole picture's size, so the part is scaled to fill it.
        painter->drawImage(QRectF(dest), m_image, part);
        return 1;
    }
    painter->drawImage(dest, m_image, source);
    return 1;
}

// With scales of 0, q is the exact size; with scales of 1 it is added to the picture's own size.
// The part area has no effect here.
int CPicture::Show(QPainter* painter, QPoint p, QPoint q, int scaleX, int scaleY) {
    if (!painter || !painter->isActive() || m_image.isNull()) return 0;
    const int w = q.x() + scaleX * int(m_width);
    const int h = q.y() + scaleY * int(m_height);
    if (w <= 0 || h <= 0) return 0;
    painter->drawImage(QRect(p.x(), p.y(), w, h), m_image);
    return 1;
}

// Leaves the loaded picture alone, and returns 0 without a box when the resource is missing or
// does not decode.
int CPicture::ShowBitmapResource(QPainter* painter, unsigned bitmapId, QPoint at) {
    if (!painter || !painter->isActive()) return 0;
    std::vector<std::uint8_t> bytes;
    if (!FindResource(bitmapId, "BITMAP", bytes) || bytes.empty()) return 0;
    QImage image;
    if (!image.loadFromData(bytes.data(), int(bytes.size())) || image.isNull()) return 0;
    painter->drawImage(at, image);
    return 1;
}

// Writes the bytes as they were loaded, with no conversion: a PNG is written as a PNG whatever the
// path's ending.
int CPicture::SaveAsBitmap(const QString& path) {
    if (m_image.isNull()) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(m_data.data()), m_data.size());
    if (!kt::WriteWholeFile(path.toStdString(), bytes)) {
        int err = errno ? errno : EACCES;
        ShowError(std::string(std::strerror(err)) + "\t");
        return 0;
    }
    return 1;
}
