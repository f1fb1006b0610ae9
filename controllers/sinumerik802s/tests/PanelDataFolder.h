#pragma once
// A throw-away program folder for the SINUMERIK panel's tests: the shipped machine data in
// bin/Infor and the built pictures, removed again with the object.
#include "common/AppGlobals.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class PanelDataFolder {
public:
    PanelDataFolder() {
        char pattern[] = "/tmp/kt-802s-XXXXXX";
        if (!mkdtemp(pattern)) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/Infor");
        std::filesystem::copy_file(KT_DIST_DIR "/bin/Infor/dialdata.ini", m_root + "/bin/Infor/dialdata.ini");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
    }
    ~PanelDataFolder() {
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        if (!m_root.empty()) std::filesystem::remove_all(m_root);
    }
    PanelDataFolder(const PanelDataFolder&) = delete;
    PanelDataFolder& operator=(const PanelDataFolder&) = delete;

private:
    std::string m_root;
};
