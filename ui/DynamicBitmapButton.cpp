#include "ui/DynamicBitmapButton.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"
#include "ui/BitmapButton.h"

#include <QImage>
#include <QPixmap>
#include <QString>

namespace {
bool ValidState(int state) { return state >= CBitmapButton::kNormal && state <= CBitmapButton::kDisabled; }
}  // namespace

bool CDynamicBitmapButton::LoadStateFromFile(const std::string& path, int state) {
    if (!m_target || !ValidState(state)) return false;
    std::string file = kt::ResolvePath(path);
    if (!kt::PathExists(file) || kt::IsDirectory(file)) return false;
    QImage image(QString::fromStdString(file));
    if (image.isNull()) return false;
    return m_target->SetStateBitmap(state, QPixmap::fromImage(image));
}

bool CDynamicBitmapButton::LoadStateFromResource(int id, int state) {
    if (!m_target || !ValidState(state)) return false;
    QPixmap picture = kt::LoadBitmapResource(id & 0xFFFF);
    if (picture.isNull()) return false;
    return m_target->SetStateBitmap(state, picture);
}

bool CDynamicBitmapButton::LoadFilePair(const std::string& pathA, const std::string& pathB, int stateA,
                                        int stateB) {
    return LoadStateFromFile(pathA, stateA) && LoadStateFromFile(pathB, stateB);
}

int CDynamicBitmapButton::SetBitmapsFromFolder(CBitmapButton* target, const std::string& nameA,
                                               const std::string& nameB, const std::string& folder, int stateA,
                                               int stateB) {
    CDynamicBitmapButton loader(target);
    std::string dir = kt::JoinPath(GetAppDirectory(), folder);
    if (!loader.LoadFilePair(kt::JoinPath(dir, nameA + ".bmp"), kt::JoinPath(dir, nameB + ".bmp"), stateA, stateB))
        return 0;
    target->SizeToContent();
    target->update();
    return 1;
}

int CDynamicBitmapButton::SetBitmapsFromAppDir(CBitmapButton* target, const std::string& nameA,
                                               const std::string& nameB, const std::string& folder) {
    CDynamicBitmapButton loader(target);
    if (!loader.LoadFilePair(kt::JoinPath(folder, nameA + ".bmp"), kt::JoinPath(folder, nameB + ".bmp"),
                             CBitmapButton::kNormal, CBitmapButton::kSelected))
        return 0;
    target->SizeToContent();
    target->update();
    return 1;
}

int CDynamicBitmapButton::SetBitmaps(CBitmapButton* target, const std::string& pathA, const std::string& pathB,
                                     int stateA, int stateB) {
    CDynamicBitmapButton loader(target);
    if (!loader.LoadFilePair(pathA, pathB, stateA, stateB)) return 0;
    target->update();
    return 1;
}

int CDynamicBitmapButton::LoadBitmapPair(CBitmapButton* target, int idA, int idB, int stateA, int stateB) {
    CDynamicBitmapButton loader(target);
    return loader.LoadStateFromResource(idA, stateA) && loader.LoadStateFromResource(idB, stateB) ? 1 : 0;
}
