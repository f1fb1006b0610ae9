/*
 * Builds the parameter pages for the current machine mode, shows one at a time beside a tree, and
 * gathers their edits on OK. Tree positions serve directly as indices into m_groups, which ties
 * the layout of kEntries to that of CreatePages. The pages edit m_values, except that the view
 * colour page works on its own byte copy. Default rewrites m_values and reloads pages, while
 * accept reads the pages back and closes only if the checks pass.
 */
#include "sharedlib/dialogs/ParamSettingTreeDlg.h"

#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/MillingMacColor.h"
#include "sharedlib/dialogs/OutputParSetDlg.h"
#include "sharedlib/dialogs/ParamEnvir.h"
#include "sharedlib/dialogs/ParamGCodeProgram.h"
#include "sharedlib/dialogs/ParamLatheOper.h"
#include "sharedlib/dialogs/ParamMillOper.h"
#include "sharedlib/dialogs/ParamSpeedCtrl.h"
#include "sharedlib/dialogs/ParamTreeRules.h"
#include "sharedlib/dialogs/TurningMacColor.h"
#include "sharedlib/dialogs/ViewColorSetting.h"
#include "ui/GradientStatic.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Position of the output page in both kEntries and m_groups; accept uses it to bring that page up.
constexpr int kOutputGroup = 4;

// Root and child entries of the tree, by their keys.
struct GroupEntries {
    const char* root;
    std::vector<const char*> children;
};

// Must keep the order of m_groups in CreatePages, for roots and children alike. The second child
// of the sixth root, for example, is looked up as group 5, entry 1, which is the view colour page.
const std::array<GroupEntries, CParamSettingTreeDlg::kGroups> kEntries{{
    {"LABEL1", {"LABEL1"}},
    {"LABEL2", {"LABEL2"}},
    {"LABEL3", {"LABEL3"}},
    {"LABEL4", {"LABEL4"}},
    {"LABEL5", {"LABEL5"}},
    {"LABEL6", {"LABEL9", "LABEL10"}},
}};

}  // namespace

CParamSettingTreeDlg::CParamSettingTreeDlg(QWidget* parent) : CLumoDialog("CPARAMSETTINGTREEDLG", IDD, parent) {
    SetTemplate(388, 212);
    m_tree = AddControl<QTreeWidget>(1089, 2, 2, 112, 190);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // Mouse presses go to the viewport of a scroll area, not to the tree widget, and itemAt
    // expects viewport coordinates too.
    m_tree->viewport()->installEventFilter(this);
    m_default = AddControl<QPushButton>(1056, 166, 194, 60, 14, "IDC_PARAM_DEFAULT");
    // Keeps Enter from choosing this button, which would overwrite the user's edits.
    m_default->setAutoDefault(false);
    connect(m_default, &QPushButton::clicked, this, [this] { OnDefault(); });
    AddControl<QPushButton>(1, 266, 194, 55, 14);
    AddControl<QPushButton>(2, 328, 194, 55, 14);
}

// Pages hold references into m_values, so they are deleted while it still exists. Left to the
// parent widget, they would go only after the members had been destroyed.
CParamSettingTreeDlg::~CParamSettingTreeDlg() { DestroyPages(); }

// The groups hold plain pointers to the same pages and are emptied first. Deleting a null pointer
// does nothing, so the absent pages of the other mode need no test, and resetting the pointers
// makes a second call harmless.
void CParamSettingTreeDlg::DestroyPages() {
    for (auto& group : m_groups) group.clear();
    for (QWidget* page : std::initializer_list<QWidget*>{m_millOper, m_latheOper, m_gcode, m_envir, m_speed, m_output,
                                                         m_millColor, m_turnColor, m_viewColor})
        delete page;
    m_millOper = nullptr;
    m_latheOper = nullptr;
    m_gcode = nullptr;
    m_envir = nullptr;
    m_speed = nullptr;
    m_output = nullptr;
    m_millColor = nullptr;
    m_turnColor = nullptr;
    m_viewColor = nullptr;
}

void CParamSettingTreeDlg::CreatePages() {
    DestroyPages();
    QWidget* operation = nullptr;
    QWidget* colours = nullptr;
    // Just one operation page and one machine colour page exist at a time; the other pair stays
    // null. Later code must therefore branch on m_lathe before using them.
    if (m_lathe) {
        operation = m_latheOper = new CParamLatheOper(m_values.latheOper, this);
        colours = m_turnColor = new CTurningMacColor(m_values.turnColors, this);
    } else {
        operation = m_millOper = new CParamMillOper(m_values.millOper, this);
        colours = m_millColor = new CMillingMacColor(m_values.millColors, this);
    }
    m_gcode = new CParamGCodeProgram(m_values.gcode, this);
    m_envir = new CParamEnvir(m_values.envir, this);
    m_speed = new CParamSpeedCtrl(m_values.speed, this);
    m_output = new COutputParSetDlg(m_values.output, this);
    m_viewColor = new CViewColorSetting;
    m_viewColor->CreatePage(this);
    // The view colour page gets no reference to the values, so its bytes are copied in here and
    // copied back in accept.
    std::copy(m_values.viewColors.bytes.begin(), m_values.viewColors.bytes.end(), m_viewColor->m_byColors.begin());
    m_groups = {{{operation}, {m_gcode}, {m_envir}, {m_speed}, {m_output}, {colours, m_viewColor}}};
    // Pages sit right of the tree, at the top, each in its own size, hidden until chosen.
    const int left = m_tree->width() - 2 * m_tree->frameWidth() + 10;
    for (auto& group : m_groups) {
        for (QWidget* page : group) {
            page->move(left, 0);
            page->hide();
            if (auto* dialog = dynamic_cast<CLumoDialog*>(page)) dialog->InitDialog();
        }
    }
}

void CParamSettingTreeDlg::BuildTree() {
    m_tree->clear();
    for (const GroupEntries& group : kEntries) {
        auto* root = new QTreeWidgetItem(m_tree, QStringList{Caption(group.root)});
        for (const char* child : group.children) new QTreeWidgetItem(root, QStringList{Caption(child)});
        root->setExpanded(true);
    }
    // Selecting an entry in code does not show its page, since pages follow mouse presses;
    // OnInitDialog calls ShowPage(0, 0) to match this selection.
    m_tree->setCurrentItem(m_tree->topLevelItem(0)->child(0));
}

bool CParamSettingTreeDlg::OnInitDialog() {
    // The modes are read once here, before CreatePages depends on them; a later change of the
    // global mode does not affect an open dialog.
    m_lathe = lumo::GetLatheMode() != 0;
    m_siemens = lumo::GetSiemensMode() != 0;
    CreatePages();
    BuildTree();
    CLumoDialog::OnInitDialog();
    ShowPage(0, 0);
    return true;
}

void CParamSettingTreeDlg::ShowPage(int group, int entry) {
    if (group == -1) return;
    for (int g = 0; g < kGroups; ++g) {
        const auto& pages = m_groups[size_t(g)];
        // An entry of -1 equals no index, so ShowPage(5, -1) hides all the pages.
        for (int e = 0; e < int(pages.size()); ++e) pages[size_t(e)]->setVisible(g == group && e == entry);
    }
}

QWidget* CParamSettingTreeDlg::CurrentPage() const {
    for (const auto& group : m_groups)
        for (QWidget* page : group)
            if (!page->isHidden()) return page;
    return nullptr;
}

void CParamSettingTreeDlg::OnTreeClick(QPoint point) {
    QTreeWidgetItem* item = m_tree->itemAt(point);
    if (item && item->childCount() > 0) return;
    if (!item || !item->parent()) {
        // Nothing hit: every root was passed without a match.
        ShowPage(kGroups - 1, -1);
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    ShowPage(m_tree->indexOfTopLevelItem(parent), parent->indexOfChild(item));
}

bool CParamSettingTreeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress)
        OnTreeClick(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The press is still passed on, so the tree goes on to handle its own selection.
    return CLumoDialog::eventFilter(watched, event);
}

void CParamSettingTreeDlg::ShowViewColors() {
    if (!m_viewColor) return;
    std::copy(m_values.viewColors.bytes.begin(), m_values.viewColors.bytes.end(), m_viewColor->m_byColors.begin());
    // The nine bytes used here split into 0 to 5 for the background swatch and 6 to 8 for the
    // G-code swatch.
    m_viewColor->BackgroundSwatch()->SetColorBytes(&m_viewColor->m_byColors[0], 6);
    m_viewColor->GCodeSwatch()->SetColorBytes(&m_viewColor->m_byColors[6], 3);
}

void CParamSettingTreeDlg::OnDefault() {
    if (!m_envir) return;  // not initialised
    if (m_viewColor) {
        lumo::CIniFile settings(lumo::DataPath("general.ini"));
        // If general.ini cannot be read, the reset runs with a null settings pointer.
        lumo::ResetViewColors(m_values.viewColors, settings.ReadFile() ? &settings : nullptr);
        ShowViewColors();
    }
    // Values change first and the pages reload from them, which discards unsaved edits there.
    // m_values stays changed even if the dialog is then cancelled.
    lumo::ApplyPageDefaults(m_values, m_lathe);
    m_envir->UpdateData(false);
    if (m_lathe) m_latheOper->UpdateData(false);
    else m_millOper->UpdateData(false);
    if (!m_siemens) m_gcode->UpdateData(false);
    m_speed->UpdateData(false);
    m_envir->update();
    m_output->Reset();
}

// Pages are read in turn, so a refusal further down leaves m_values partly updated with the dialog
// still open. Callers should use the values only after OK.
void CParamSettingTreeDlg::accept() {
    if (!m_envir) return;
    if (m_lathe) {
        m_latheOper->UpdateData(true);
        // Angles are checked for a lathe only, and before the rest of the environment page is
        // stored.
        if (!m_envir->ReadAngles()) return;
        std::string refusal = lumo::AngleErrorKey(m_values.envir.startAngle, m_values.envir.endAngle);
        if (!refusal.empty()) {
            Message(refusal);
            return;
        }
    } else {
        m_millOper->UpdateData(true);
    }
    // In Siemens mode the G-code page is not read, so its edits never reach m_values.
    if (!m_siemens) {
        m_gcode->UpdateData(true);
        m_gcode->ReadEndOfBlock();
    }
    m_envir->UpdateData(true);
    m_speed->UpdateData(true);
    if (!m_output->OnOK()) {
        // The refused value is on the output page: bring it up with the value focused.
        QTreeWidgetItem* entry = m_tree->topLevelItem(kOutputGroup)->child(0);
        m_tree->setCurrentItem(entry);
        ShowPage(kOutputGroup, 0);
        if (QLineEdit* refused = m_output->Scores().Refused()) refused->setFocus();
        return;
    }
    if (m_lathe) m_turnColor->UpdateData(true);
    else m_millColor->UpdateData(true);
    std::copy(m_viewColor->m_byColors.begin(), m_viewColor->m_byColors.end(), m_values.viewColors.bytes.begin());
    CLumoDialog::accept();
}
