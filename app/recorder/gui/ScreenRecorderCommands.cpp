#include "app/recorder/gui/ScreenRecorderCommands.h"

#include "app/recorder/gui/EkCamSettingDlg.h"
#include "app/recorder/gui/VscapWnd.h"

bool CScreenRecorderCommands::OnCommand(CVscapWnd& recorder, int id, QWidget* dialogParent) {
    switch (id) {
    case kStart: recorder.OnRecordStart(); return true;
    case kStop: recorder.OnRecordInterrupted(0); return true;
    case kFixedArea: recorder.OnFixedArea(); return true;
    case kDraggedArea: recorder.OnDraggedArea(); return true;
    case kFullScreen: recorder.OnFullScreen(); return true;
    case kSettings: {
        CEkCamSettingDlg dlg(&recorder, dialogParent);
        dlg.exec();
        return true;
    }
    default: return false;
    }
}

bool CScreenRecorderCommands::IsEnabled(const CVscapWnd& recorder, int id) {
    if (id == kStart || id == kAreaDropDown) return !recorder.IsRecording();
    if (id == kStop) return recorder.IsRecording();
    return true;
}
