#pragma once
// Bitmaps, cursors and icons that the system names by number. They come from one registry:
// images registered in code (drawn by the controls' own code at start-up), or image files of the
// installation, "<program folder>/res/bitmap_<id>.png" (cursor_<id>.png, icon_<id>.png). A
// missing resource gives a null pixmap, the arrow cursor or an empty icon, never a crash.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <map>
#include <string>

namespace kt {

enum class ResourceKind { Bitmap, Cursor, Icon };

class ResourceRegistry {
public:
    static ResourceRegistry& Instance();

    // A resource drawn in code, made when it is first asked for.
    void Register(ResourceKind kind, int id, std::function<QImage()> make);
    void Register(ResourceKind kind, int id, const QImage& image);
    // The hot spot of a cursor resource (default: the centre).
    void SetCursorHotSpot(int id, QPoint hotSpot);
    // Folder of the resource files; default "<program folder>/res".
    void SetFolder(std::string folder);

    QImage Image(ResourceKind kind, int id);
    bool Has(ResourceKind kind, int id);

private:
    ResourceRegistry() = default;
    std::string FileFor(ResourceKind kind, int id) const;

    struct Entry {
        std::function<QImage()> make;
        QImage image;
        bool made = false;
    };
    std::map<std::pair<int, int>, Entry> m_entries;
    std::map<int, QPoint> m_hotSpots;
    std::string m_folder;
    friend QCursor LoadCursorResource(int id);
};

QPixmap LoadBitmapResource(int id);
QImage LoadBitmapImage(int id);
QCursor LoadCursorResource(int id);
QIcon LoadIconResource(int id);

}  // namespace kt
