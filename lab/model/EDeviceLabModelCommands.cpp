// What the lab view's commands ask of the model beyond the lab file: a cabinet-layout file of its
// own.
#include "lab/model/EDeviceLabModel.h"

#include "common/IniFile.h"
#include "platform/Paths.h"

#include <filesystem>

int CEDeviceLabModel::LoadLayoutFile(const std::string& path) {
    std::error_code ec;
    const std::string resolved = kt::ResolvePath(path);
    const auto size = std::filesystem::file_size(resolved, ec);
    if (ec || size > static_cast<std::uintmax_t>(kMaxLabFileBytes)) return 0;
    CIniFile file(resolved);
    if (!file.ReadFile()) return 0;
    if (!m_layout) m_layout = std::make_unique<CMachineBoxLayout>();
    m_layout->LoadLayout(file);
    m_modified = 1;
    return 1;
}
