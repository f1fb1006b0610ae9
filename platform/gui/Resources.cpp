/*
 * Finds images by kind and number in one process-wide registry and turns them into pixmaps,
 * cursors and icons. A registered entry wins over an image file, even when its image is null; the
 * file is tried only for a pair that has no entry. The load functions get their picture from
 * Image, and the cursor one also reads the hot spots kept beside the entries.
 */
#include "platform/gui/Resources.h"

#include "platform/Paths.h"
#include "platform/ProgramFolder.h"

#include <QString>

namespace kt {

ResourceRegistry& ResourceRegistry::Instance() {
    static ResourceRegistry registry;
    return registry;
}

void ResourceRegistry::Register(ResourceKind kind, int id, std::function<QImage()> make) {
    Entry& e = m_entries[{int(kind), id}];
    e.make = std::move(make);
    // Registering the same pair again drops the picture already made, so the new function runs at
    // the next request.
    e.image = QImage();
    e.made = false;
}

void ResourceRegistry::Register(ResourceKind kind, int id, const QImage& image) {
    Entry& e = m_entries[{int(kind), id}];
    e.make = nullptr;
    e.image = image;
    e.made = true;
}

void ResourceRegistry::SetCursorHotSpot(int id, QPoint hotSpot) { m_hotSpots[id] = hotSpot; }

void ResourceRegistry::SetFolder(std::string folder) { m_folder = std::move(folder); }

std::string ResourceRegistry::FileFor(ResourceKind kind, int id) const {
    const char* prefix = kind == ResourceKind::Bitmap ? "bitmap_" : kind == ResourceKind::Cursor ? "cursor_" : "icon_";
    // Worked out at each call, so a new folder counts from the next lookup on. Cursor 12 gives
    // cursor_12.png.
    std::string folder = m_folder.empty() ? JoinPath(GetAppDirectory(), "res") : m_folder;
    return ResolvePath(JoinPath(folder, prefix + std::to_string(id) + ".png"));
}

QImage ResourceRegistry::Image(ResourceKind kind, int id) {
    auto it = m_entries.find({int(kind), id});
    if (it != m_entries.end()) {
        Entry& e = it->second;
        if (!e.made && e.make) {
            e.image = e.make();
            // Set even when the function gave a null image: it is not asked a second time.
            e.made = true;
        }
        return e.image;
    }
    std::string file = FileFor(kind, id);
    if (!PathExists(file)) return QImage();
    // Images from files are not kept in m_entries; each request reads the file again.
    return QImage(QString::fromStdString(file));
}

// Makes or reads the whole image to answer, so it can cost as much as Image.
bool ResourceRegistry::Has(ResourceKind kind, int id) { return !Image(kind, id).isNull(); }

QPixmap LoadBitmapResource(int id) {
    QImage image = ResourceRegistry::Instance().Image(ResourceKind::Bitmap, id);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QImage LoadBitmapImage(int id) { return ResourceRegistry::Instance().Image(ResourceKind::Bitmap, id); }

QCursor LoadCursorResource(int id) {
    ResourceRegistry& r = ResourceRegistry::Instance();
    QImage image = r.Image(ResourceKind::Cursor, id);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    auto hot = r.m_hotSpots.find(id);
    // A 32 by 32 image without a hot spot of its own gets (16, 16).
    QPoint spot = hot != r.m_hotSpots.end() ? hot->second : QPoint(image.width() / 2, image.height() / 2);
    return QCursor(QPixmap::fromImage(image), spot.x(), spot.y());
}

QIcon LoadIconResource(int id) {
    QImage image = ResourceRegistry::Instance().Image(ResourceKind::Icon, id);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace kt
