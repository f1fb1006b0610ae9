// LINK: LumoDll
// The language-file editor on an arbitrary language list: the input is written as Lang/LanTool.ini
// beside two small language files, and the editor opens and walks its files and languages as a
// translator would. Runs on the offscreen platform.
#include "FuzzQtApp.h"
#include "QuietMessageBoxSink.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/LanguageTool.h"

#include <QTreeWidget>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& Root() {
    static const std::string root = "/tmp/kt_fuzz_lantool_" + std::to_string(getpid());
    return root;
}

void Write(const std::string& name, const char* data, size_t size) {
    std::ofstream(Root() + "/Lang/" + name, std::ios::binary).write(data, std::streamsize(size));
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OffscreenApp();
    static const bool ready = [] {
        static QuietMessageBoxSink quiet;
        lumo::SetMessageBoxSink(&quiet);  // the library's own message boxes
        std::filesystem::create_directories(Root() + "/Lang");
        const std::string en = "[MENU]\nOPEN=Open\nSAVE=Save\n[TOOLS]\nLAB=Lab\n";
        const std::string cn = "[MENU]\nOPEN=Dakai\n";
        Write("en.ini", en.data(), en.size());
        Write("cn.ini", cn.data(), cn.size());
        SetLanIniPath(Root().c_str());
        return true;
    }();
    (void)ready;
    Write("LanTool.ini", reinterpret_cast<const char*>(data), size);
    CLanguageTool tool;
    tool.InitDialog();
    QTreeWidget* tree = tool.Tree();
    for (int i = 0; i < tree->topLevelItemCount() && i < 3; ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        tree->setCurrentItem(root);
        if (root->childCount() > 0) tree->setCurrentItem(root->child(root->childCount() - 1));
    }
    tool.OnReferenceChanged(0);
    tool.OnTargetChanged(0);
    tool.OnTargetChanged(1);
    return 0;
}
