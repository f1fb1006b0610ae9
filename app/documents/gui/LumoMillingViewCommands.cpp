// The machining view's commands: the view commands and window messages, the dialogs it opens,
// the display mode and colours, the snapshot and the context menu.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/ViewSnapshot.h"
#include "app/documents/gui/CoolWaterAdjustDlg.h"
#include "app/documents/gui/MillingWorkpieceOffsetSettingDlg.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/MenuTables.h"
#include "app/startup/AppQueries.h"
#include "app/startup/AuxLibraries.h"
#include "app/startup/LanguageTexts.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/dialogs/ParamTreeExports.h"
#include "state/LathePosition.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string ChooseSnapshotName(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"JPEG (*.jpg)", "BMP (*.bmp)"});
    dialog.setDefaultSuffix("jpg");
    // A name typed without an extension takes the chosen type's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.startsWith("BMP") ? "bmp" : "jpg");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace
// ---- view commands and window messages ---------------------------------------------------------

int CLumoMillingView::OnViewCommand(int id) {
    if (const int measured = OnMeasureCommand(id)) return measured;
    if (m_commands.OnCommand(id, m_camera)) {
        if (CMachiningViewCommands::MovesCamera(id)) m_refit = FitKind::None;
        ShowToolCursor();
        if (id == 30103) m_sounds->Refresh();
        update();
        return 1;
    }
    switch (id) {
    case 30028: FitToPath(); break;
    case 30165:
        g_MachiningFullScreen.store(1);
        DetachToDesktop(1);
        return 1;
    case 30166:
        g_MachiningFullScreen.store(0);
        DetachToDesktop(0);
        return 1;
    case 30090:
        if (m_run) m_run->StartFastSimulation();
        return 1;
    case 30108:
        if (m_document && m_document->GetMachine().m_doorClosed)
            OpenDoor();
        else
            CloseDoor();
        return 1;
    case 30113: OnSaveView(); return 1;
    case 30092: OnDisplayMode(); return 1;
    case 30135: OnDisplayColours(); return 1;
    case 30160: OnMakeReport(); return 1;
    default: return 0;
    }
    update();
    return 1;
}

bool CLumoMillingView::OnUpdateCommand(CCmdUI& ui) const {
    if (OnUpdateMeasureCommand(ui)) return true;
    // A manual tool change or move plays on the run thread without the run flag: a tool table or
    // project opened meanwhile would be swapped under it, so Open waits for it too.
    if (ui.GetID() == 57601 && m_run && m_run->IsActive()) {
        ui.Enable(false);
        return true;
    }
    return m_commands.OnUpdateCommand(ui, g_RunFlag.load() != 0);
}

kt::LRESULT CLumoMillingView::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // Jog or hand-wheel step and reference return: played by the run thread, a step a frame.
    if (message == 1026) {
        if (m_run) m_run->Jog(int(wParam), long(int32_t(lParam)));
        return 0;
    }
    if (message == 1033) {
        const ReferenceRule rule = IsFanucLatheKind(GetCurrentMachineKind()) ? ReferenceRule::Lathe : ReferenceRule::View;
        if (m_run && wParam <= 2) m_run->ReturnReference(int(wParam), nullptr, rule);
        return 0;
    }
    // The frame message: the scene as it stands now is on the screen when it returns.
    if (message == kFrameMessage) {
        if (isVisible()) {
            repaint();
            ++m_framesPresented;
        }
        return 0;
    }
    if (message != kt::WM_COMMAND) return 0;
    return OnViewCommand(int(wParam & 0xffff));
}
// ---- dialogs, display, snapshot, context menu --------------------------------------------------

void CLumoMillingView::OnCoolantAdjust() {
    if (m_document) m_document->m_bCoolantAdjust = 1;
    if (m_coolantDialog) m_coolantDialog->ShowAdjust();
}

void CLumoMillingView::OnPlaceWorkpiece() {
    if (!m_document) return;
    CMillingWorkpieceOffsetSettingDlg dialog(*m_document, m_document->m_dPlaceX, m_document->m_dPlaceY,
                                             m_document->m_dPlaceAngle, this);
    dialog.exec();
}

void CLumoMillingView::OnMachineParameters() {
    if (!m_document) return;
    MachiningSettings s = m_document->Settings();
    DisplaySettings d;
    // The dialog shows what the controller keeps, and OK hands it back, to be written with the
    // controller's configuration.
    if (g_pStateParams) ControllerToSettings(*g_pStateParams, s);
    if (g_pStateParams) ControllerToDisplay(*g_pStateParams, d);
    int quality = 6 - s.pathQuality;
    // The milling centre with the SIEMENS pages, and with the output and colour pages' values,
    // which would otherwise be edited on their pages and dropped. Program protection and pulse
    // programming are not used in SIEMENS mode.
    int unusedProtect = 0, unusedPulse = 0;
    int* o = d.output.data();
    if (SelectMillCenter(&unusedProtect, &s.simulationSpeed, &quality, &s.workpieceQuality, &s.background,
                         &s.doorCheck, &s.changeCloseUp, &s.display, &unusedPulse, &s.toolChangeSpeed,
                         &s.controller1, &s.controller2, &s.magazineMode, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                         &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &d.toolColours[0][0][0], &d.g00Dashed, 0,
                         1) <= 0)
        return;
    s.pathQuality = 6 - quality;
    if (g_pStateParams) SettingsToController(s, *g_pStateParams);
    if (g_pStateParams) {
        // In the classroom the deductions and the full mark are the teacher's: a student does not
        // set the scale of his own score.
        const ControllerSettings before = g_pStateParams->m_settings;
        DisplayToController(d, *g_pStateParams);
        if (g_pStateParams->m_runMode == 1) {
            g_pStateParams->m_settings.deductions = before.deductions;
            g_pStateParams->m_settings.fullMark = before.fullMark;
        }
    }
    m_document->TakeMachineSettings(s);
    update();
}
void CLumoMillingView::OnDisplayMode() {
    if (g_RunFlag.load()) return;
    // The static display shows the workpiece alone, at full detail; the run loops stand still.
    const int now = g_StaticDisplay.load() ? 0 : 1;
    g_StaticDisplay.store(now);
    if (m_document) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_document->GetWorkpiece().SetDisplayStep(now ? 1 : 4);
        QApplication::restoreOverrideCursor();
    }
    EnableSiemensCrt(now ? 0 : 1);
    update();
}

void CLumoMillingView::OnDisplayColours() {
    // The page edits a copy; the table changes only after OK.
    float records[25][2][4];
    std::memcpy(records, g_ToolColourTable, sizeof records);
    int dashed = g_pStateParams ? g_pStateParams->m_g00Dashed : 1;
    if (MerixMillMacColorSet(&records[0][0][0], &dashed) == 0) return;
    std::memcpy(g_ToolColourTable, records, sizeof records);
    if (g_pStateParams) {
        g_pStateParams->m_g00Dashed = dashed;
        // Kept with the controller's configuration, to come back at the next start.
        KeepToolColours(*g_pStateParams);
        g_pStateParams->WriteControllerConfig();
    }
    update();
}
void CLumoMillingView::OnSaveView() {
    const std::string name = m_snapshotChooser ? m_snapshotChooser() : ChooseSnapshotName(this);
    if (name.empty()) return;
    if (!WriteSnapshot(name)) kt::MessageBox(GetMainLangText("FILE", "SAVEFILEFAIL"), {}, kt::MB_OK | kt::MB_ICONWARNING);
}

int CLumoMillingView::WriteSnapshot(const std::string& name) {
    const QImage shot = grabFramebuffer().convertToFormat(QImage::Format_RGB888);
    // Rows of a width that is a multiple of four, as the picture is read from the frame buffer.
    const int w = shot.width() & ~3, h = shot.height();
    std::vector<unsigned char> rgb(size_t(std::max(0, w)) * size_t(h) * 3);
    for (int y = 0; y < h && w > 0; ++y) std::memcpy(rgb.data() + size_t(y) * size_t(w) * 3, shot.constScanLine(y), size_t(w) * 3);
    return SaveViewSnapshot(name, rgb.data(), w, h);
}

std::string CLumoMillingView::PositionText() const {
    if (!m_document) return {};
    const auto& p = m_document->m_translator.m_ptCurrent;
    char text[128];
    std::snprintf(text, sizeof text, "X:%3.3f Y:%7.3f Z:%3.3f", p[0], p[1], p[2]);
    return text;
}

QMenu* CLumoMillingView::BuildContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("machiningContextMenu");
    const std::vector<MenuItemSpec>* items = m_detached ? FrameSubMenu(6) : &ViewContextMenu();
    const int speedItem = 30041 + g_RunSpeed.load();
    int next = 0;
    for (const MenuItemSpec& item : *items) {
        for (; next < item.position; ++next) menu->addSeparator();
        next = item.position + 1;
        if (item.id == 0) {
            QAction* position = menu->addAction(kt::FromCp936(PositionText()));
            position->setEnabled(g_RunFlag.load() == 0);
            continue;
        }
        QAction* action = menu->addAction(kt::FromCp936(MenuText(item.key)));
        action->setData(item.id);
        const bool speed = item.id >= 30040 && item.id <= 30042;
        const int tool = item.id == 30118 ? 30078 : item.id == 30119 ? 30077 : item.id == 30120 ? 30076 : 0;
        if (speed || tool) {
            action->setCheckable(true);
            action->setChecked(speed ? item.id == speedItem : tool == m_commands.MouseTool());
        }
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnViewCommand(id); });
    }
    return menu;
}
