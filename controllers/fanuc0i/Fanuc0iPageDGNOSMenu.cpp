/*
 * Routes the keys of the parameter set-up menu by the state in CDgnosMenu: kList works the menu
 * list, while kAxis, kMotor and kServo pass keys to one of three child pages. kReset is a
 * short-lived start state that the next Show, or most keys, turn into kList. Selecting an item
 * changes the state and which widget is visible; a page's content is loaded when Show runs
 * afterwards. Leaving a page sets kReset, so the list comes back with the next Show. The pages
 * share this object's m_host for captions, title and key-in text.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMainAxiSet.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSServoSet.h"
#include "controllers/fanuc0i/SetupParams.h"
#include "ui/SkinListCtrl.h"

namespace {

constexpr const char* kSection = "CFanuc0iPageDGNOSMenu";
std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark(kSection, key); }

}  // namespace

using fanuc0i::CDgnosMenu;

CFanuc0iPageDGNOSMenu::CFanuc0iPageDGNOSMenu(Fanuc0iDgnosHost host, fanuc0i::IParamData* data, fanuc0i::ISetupParams* params,
                                             QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_menu(Text), m_list(new CSkinListCtrl(this)) {
    fanuc0i::SetUpPageLook(*this);
    // The pages keep a reference to the host, so they get the member m_host and not the parameter,
    // which has been moved from and ends with the constructor. The callback lets the axis page
    // return to the menu without knowing its type.
    m_axis = new CFanuc0iPageDGNOSAxiSet(m_host, [this] { m_menu.SetState(CDgnosMenu::kReset); }, data, this);
    m_axis->hide();
    m_motor = new CFanuc0iPageDGNOSMainAxiSet(m_host, params, this);
    m_motor->hide();
    m_servo = new CFanuc0iPageDGNOSServoSet(m_host, params, this);
    m_servo->hide();
    m_list->InitFlatScrollBars();
    m_list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_list->SetRowHeight(15);
    m_list->InsertColumn(0, "NAME2", LVCFMT_LEFT, 80);
    m_list->InsertColumn(1, " ", LVCFMT_LEFT, 100);
    m_list->InsertColumn(2, "INFO.2", LVCFMT_LEFT, 220);
    m_list->SetColumnCount(3);
    // The columns have no heading on the screen: their names are the table's own.
    m_list->SetHeaderHeight(0);
    m_list->hide();
    MarkCursor();
}

void CFanuc0iPageDGNOSMenu::SetPageFont(const QFont& font) {
    m_list->setFont(font);
    m_axis->SetPageFont(font);
    m_motor->SetPageFont(font);
    m_servo->SetPageFont(font);
}

void CFanuc0iPageDGNOSMenu::SetColorScheme(bool light) { m_axis->SetColorScheme(light); }

// Only the axis page needs telling; the spindle and servo pages read their definition files again
// in each Show.
void CFanuc0iPageDGNOSMenu::LoadItems() { m_axis->LoadItems(); }

void CFanuc0iPageDGNOSMenu::resizeEvent(QResizeEvent*) {
    // FillList hides the set-up pages, so it may run here only in the list state; otherwise a
    // resize would make the open page vanish.
    if (m_menu.GetState() == CDgnosMenu::kList) FillList();
    m_axis->setGeometry(0, 0, width(), height());
    m_motor->setGeometry(0, 0, width(), height());
    m_servo->setGeometry(0, 0, width(), height());
}

void CFanuc0iPageDGNOSMenu::MarkCursor() { m_list->SetCursorCell(m_menu.CursorRow(), CDgnosMenu::kCursorColumn); }

// Rebuilds the current menu page and brings the list to view by hiding all three set-up pages.
// Call it only when the list is to be seen, because it does not check the state.
void CFanuc0iPageDGNOSMenu::FillList() {
    m_menu.Fill();
    m_list->DeleteAllItems();
    int row = 0;
    for (const PMC* item : m_menu.PageItems()) {
        m_list->InsertItem(row, item->name1);
        m_list->SetItemText(row, 1, item->info1);
        m_list->SetItemText(row, 2, item->name2);
        ++row;
    }
    MarkCursor();
    m_list->setGeometry(0, 0, width(), height());
    m_list->show();
    m_list->update();
    m_axis->setGeometry(0, 0, width(), height());
    m_axis->hide();
    m_motor->setGeometry(0, 0, width(), height());
    m_motor->hide();
    // Qt holds back the resize event of a hidden widget until it is about to be shown, so Layout
    // is called directly to place the page's lists at the new size now.
    m_motor->Layout();
    m_servo->setGeometry(0, 0, width(), height());
    m_servo->hide();
    m_servo->Layout();
}

// Switches visibility only and loads nothing. In kReset no state matches, so the list and all
// pages are hidden.
void CFanuc0iPageDGNOSMenu::ShowPages() {
    const int state = m_menu.GetState();
    m_list->setVisible(state == CDgnosMenu::kList);
    m_axis->setVisible(state == CDgnosMenu::kAxis);
    m_motor->setVisible(state == CDgnosMenu::kMotor);
    m_servo->setVisible(state == CDgnosMenu::kServo);
}

void CFanuc0iPageDGNOSMenu::Reset() {
    m_menu.Reset();
    MarkCursor();
    FillList();
}

void CFanuc0iPageDGNOSMenu::Show() {
    // These are the menu's own captions; the spindle and servo pages put theirs over them in their
    // Show below.
    SetSoftKeys();
    UpdateTitle();
    switch (m_menu.GetState()) {
    // The title was set above while the state was still kReset, so TITLEPARAMHELP stays up on this
    // pass and TITLEPARAM follows with the next title update.
    case CDgnosMenu::kReset: m_menu.SetState(CDgnosMenu::kList); [[fallthrough]];
    case CDgnosMenu::kList:
        ShowPages();
        SetSoftKeys();
        // Must come before FillList, so that the rows are built from the reloaded texts.
        ReloadTexts();
        FillList();
        break;
    case CDgnosMenu::kAxis:
        ShowPages();
        m_axis->Show();
        break;
    case CDgnosMenu::kMotor:
        ShowPages();
        m_motor->Show();
        break;
    case CDgnosMenu::kServo:
        ShowPages();
        m_servo->Show();
        break;
    default: m_list->hide(); break;
    }
    m_host.highlight(m_menu.GetState() == CDgnosMenu::kMotor ? 2 : 1);
}

void CFanuc0iPageDGNOSMenu::SetSoftKeys() {
    // With the operation flag on, soft key 1 selects the item under the cursor and the others do
    // nothing in the list, so only key 1 gets a caption.
    if (m_menu.Operation()) {
        m_host.setCaption(1, Text("ITEMSEL"));
        for (int n = 2; n <= 5; ++n) m_host.setCaption(n, "");
        return;
    }
    m_host.setCaption(1, Text("ITEMPARAM"));
    m_host.setCaption(2, Text("ITEMDIGN"));
    m_host.setCaption(3, "PMC");
    m_host.setCaption(4, Text("ITEMSYS"));
    m_host.setCaption(5, Text("ITEMOPRT"));
}

void CFanuc0iPageDGNOSMenu::UpdateTitle() {
    // Sets the list's title first; the other states then replace it.
    m_host.setTitle(Text("TITLEPARAM"));
    switch (m_menu.GetState()) {
    case CDgnosMenu::kReset: m_host.setTitle(Text("TITLEPARAMHELP")); break;
    case CDgnosMenu::kAxis: m_axis->UpdateTitle(); break;
    case CDgnosMenu::kMotor: m_motor->UpdateTitle(); break;
    case CDgnosMenu::kServo: m_servo->UpdateTitle(); break;
    default: break;
    }
}

void CFanuc0iPageDGNOSMenu::RefreshCaptions() {
    switch (m_menu.GetState()) {
    case CDgnosMenu::kAxis: m_axis->SetSoftKeys(); break;
    case CDgnosMenu::kMotor: m_motor->SetSoftKeys(); break;
    case CDgnosMenu::kServo: m_servo->SetSoftKeys(); break;
    default: SetSoftKeys(); break;
    }
    UpdateTitle();
}

// Call this first in a key handler. Outside kReset it returns true and changes nothing. In kReset
// it moves to kList and returns thenAct: CURSOR DOWN passes true and moves the cursor at once,
// while INPUT passes false and is used up by the change of state.
bool CFanuc0iPageDGNOSMenu::LeaveReset(bool thenAct) {
    if (m_menu.GetState() != CDgnosMenu::kReset) return true;
    m_menu.SetState(CDgnosMenu::kList);
    return thenAct;
}

// Takes one member function for each state and calls the one that fits, so the four cursor and
// page keys share a single dispatch. A new set-up page needs another parameter and case here.
void CFanuc0iPageDGNOSMenu::Move(void (CDgnosMenu::*list)(), void (CFanuc0iPageDGNOSAxiSet::*axis)(),
                                 void (CFanuc0iPageDGNOSMainAxiSet::*motor)(), void (CFanuc0iPageDGNOSServoSet::*servo)()) {
    if (!LeaveReset(true)) return;
    switch (m_menu.GetState()) {
    case CDgnosMenu::kList:
        (m_menu.*list)();
        FillList();
        // UP and DOWN turned the operation flag off.
        if (list == &CDgnosMenu::CursorUp || list == &CDgnosMenu::CursorDown) SetSoftKeys();
        break;
    case CDgnosMenu::kAxis: (m_axis->*axis)(); break;
    case CDgnosMenu::kMotor: (m_motor->*motor)(); break;
    case CDgnosMenu::kServo: (m_servo->*servo)(); break;
    default: break;
    }
}

using Axis = CFanuc0iPageDGNOSAxiSet;
using Motor = CFanuc0iPageDGNOSMainAxiSet;
using Servo = CFanuc0iPageDGNOSServoSet;
void CFanuc0iPageDGNOSMenu::OnCursorUp() { Move(&CDgnosMenu::CursorUp, &Axis::OnCursorUp, &Motor::OnCursorUp, &Servo::OnCursorUp); }
void CFanuc0iPageDGNOSMenu::OnCursorDown() { Move(&CDgnosMenu::CursorDown, &Axis::OnCursorDown, &Motor::OnCursorDown, &Servo::OnCursorDown); }
// The spindle page takes the page keys too: they page its motor table.
void CFanuc0iPageDGNOSMenu::OnPageUp() { Move(&CDgnosMenu::PageUp, &Axis::OnPageUp, &Motor::OnPageUp, &Servo::OnPageUp); }
void CFanuc0iPageDGNOSMenu::OnPageDown() { Move(&CDgnosMenu::PageDown, &Axis::OnPageDown, &Motor::OnPageDown, &Servo::OnPageDown); }

// Only the axis and servo pages have a sideways cursor; in the list and on the spindle page the
// key does nothing.
void CFanuc0iPageDGNOSMenu::OnCursorLeft() {
    if (!LeaveReset(false)) return;
    if (m_menu.GetState() == CDgnosMenu::kAxis) m_axis->OnCursorLeft();
    else if (m_menu.GetState() == CDgnosMenu::kServo) m_servo->OnCursorLeft();
}

void CFanuc0iPageDGNOSMenu::OnCursorRight() {
    if (!LeaveReset(false)) return;
    if (m_menu.GetState() == CDgnosMenu::kAxis) m_axis->OnCursorRight();
    else if (m_menu.GetState() == CDgnosMenu::kServo) m_servo->OnCursorRight();
}

void CFanuc0iPageDGNOSMenu::OnInput() {
    if (!LeaveReset(false)) return;
    if (m_menu.GetState() == CDgnosMenu::kAxis) m_axis->OnInput();
    else if (m_menu.GetState() == CDgnosMenu::kMotor) m_motor->OnInput();
    else if (m_menu.GetState() == CDgnosMenu::kServo) m_servo->OnInput();
}

// Edits the key-in line in any state and does not leave kReset.
void CFanuc0iPageDGNOSMenu::OnCanKey() { m_host.keyIn->Backspace(); }

void CFanuc0iPageDGNOSMenu::OnDelete() { LeaveReset(false); }

void CFanuc0iPageDGNOSMenu::OnSoftKey(int n) {
    if (n == 1) MarkCursor();
    // Soft key 5 acts at once from kReset and turns the operation flag on; the other keys only
    // bring the state to kList.
    if (!LeaveReset(n == 5)) return;
    switch (m_menu.GetState()) {
    case CDgnosMenu::kList:
        if (n == 1 && m_menu.Operation()) {
            // Select may change the state, so ShowPages must follow it to reveal the page that was
            // opened.
            m_menu.Select(m_menu.SelectedText());
            ShowPages();
        } else if (n == 5) {
            m_menu.SetOperation(true);
        }
        break;
    case CDgnosMenu::kAxis:
        if (n == 1) m_axis->OnSoftKey1();
        else if (n == 5) m_axis->OnSoftKey5();
        break;
    case CDgnosMenu::kMotor:
        // When OnSoftKey1 returns false the page stays open, and no later branch matches key 1.
        if (n == 1 && m_motor->OnSoftKey1()) m_menu.SetState(CDgnosMenu::kReset);
        else if (n == 2) m_motor->OnSoftKey2();
        else if (n == 4) m_motor->OnSoftKey4();
        else if (n == 5) m_motor->OnSoftKey5();
        break;
    case CDgnosMenu::kServo:
        if (n == 1 && m_servo->OnSoftKey1()) m_menu.SetState(CDgnosMenu::kReset);
        else if (n == 5) m_servo->OnInput();
        else if (n != 1) m_servo->OnSoftKey(n);
        break;
    default: break;
    }
}

void CFanuc0iPageDGNOSMenu::OnSoftKeyNext() {
    switch (m_menu.GetState()) {
    // The flag is set without leaving kReset, so the next Show brings up the list with the
    // selection caption.
    case CDgnosMenu::kReset: m_menu.SetOperation(true); break;
    case CDgnosMenu::kAxis: m_axis->OnSoftKeyNext(); break;
    case CDgnosMenu::kMotor: m_motor->OnSoftKeyNext(); break;
    case CDgnosMenu::kServo: m_servo->OnSoftKeyNext(); break;
    default: break;
    }
}

void CFanuc0iPageDGNOSMenu::OnSoftKeyReturn() {
    switch (m_menu.GetState()) {
    case CDgnosMenu::kReset: m_menu.SetState(CDgnosMenu::kList); break;
    case CDgnosMenu::kList: break;
    case CDgnosMenu::kAxis:
        m_axis->OnSoftKeyReturn();
        m_menu.SetOperation(false);
        m_menu.SetState(CDgnosMenu::kReset);
        break;
    case CDgnosMenu::kServo:
        m_servo->OnSoftKeyReturn();
        m_menu.SetOperation(false);
        m_menu.SetState(CDgnosMenu::kReset);
        break;
    case CDgnosMenu::kMotor:
        // The spindle page may use the key itself; the menu takes over only when it returns true.
        // The axis and servo pages are left at the first press.
        if (m_motor->OnSoftKeyReturn()) {
            m_menu.SetOperation(false);
            m_menu.SetState(CDgnosMenu::kReset);
        }
        break;
    default:
        m_menu.SetOperation(false);
        m_menu.SetState(CDgnosMenu::kReset);
        break;
    }
    // Runs after the state change, so a page that was just left is followed by the kReset title.
    UpdateTitle();
}

// Steps back one level: with the operation flag on it is only cleared, otherwise the menu is
// reset. OnSoftKeyReturn then runs in both cases on the resulting state; in kList that only
// refreshes the title.
void CFanuc0iPageDGNOSMenu::OnGroupReturnKey() {
    if (m_menu.Operation()) {
        m_menu.SetOperation(false);
    } else {
        Reset();
    }
    OnSoftKeyReturn();
}
