// The exports of libMerix.so: the shared library's dialogs with this library's captions.
#include "auxlibs/merix/MerixCore.h"
#include "auxlibs/merix/MerixDialogs.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/gui/DialogUnits.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DRILLSSelDlg.h"
#include "sharedlib/dialogs/EdgeFinderDlg.h"
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/MillingMacColor.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/OutputParSetDlg.h"
#include "sharedlib/dialogs/PasswordSetDlg.h"
#include "sharedlib/dialogs/SRDCNToolDlg.h"
#include "sharedlib/dialogs/TurningMacColor.h"
#include "sharedlib/dialogs/WPGradeStdSetDg.h"
#include "sharedlib/dialogs/WPMaterialDlg.h"
#include "sharedlib/dialogs/ColorListCBox.h"
#include "sharedlib/dialogs/ReportList.h"
#include "sharedlib/media/PictureCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using merix::Builtin;

// Serves as a limit in characters for the edit field and in bytes for the caller's buffer; the two
// differ for Chinese text, which is why GetUserPassword cuts the result.
constexpr int kPasswordMax = 256;
using lumo::kMillTools;

// Control 1 is OK and control 2 is Cancel in these dialogs. The derived dialogs call this after
// the base class's OnInitDialog, so these texts replace whatever the base has put there.
void SetOkCancel(CLumoDialog& dialog) {
    CLumoDialog::SetControlText(dialog.GetDlgItem(1), Builtin("确定", "Ok"));
    CLumoDialog::SetControlText(dialog.GetDlgItem(2), Builtin("取消", "Cancel"));
}

// One control's text in both languages; Builtin picks between them when SetCaptions runs.
struct Caption {
    int id;
    const char* chinese;
    const char* english;
};

void SetCaptions(CLumoDialog& dialog, std::initializer_list<Caption> captions) {
    for (const Caption& c : captions) CLumoDialog::SetControlText(dialog.GetDlgItem(c.id), Builtin(c.chinese, c.english));
}

// Moves controls down by dy dialog units: room for this build's longer notes.
void MoveDown(CLumoDialog& dialog, std::initializer_list<int> ids, int dy) {
    // Converted once, so the controls in one call move by the same number of pixels and keep their
    // spacing. The move is relative to the current place: a second call would move them again.
    const int pixels = kt::DluToPixelsY(dy);
    // An id without a control is passed over.
    for (int id : ids)
        if (QWidget* control = dialog.GetDlgItem(id)) control->move(control->x(), control->y() + pixels);
}

// The cut-score note of the information window and the grading standard: four lines in English.
QWidget* ShowNote(CLumoDialog& dialog, const char* chineseRange, QRect place) {
    // Control 1416 has to exist and be a QLabel, since the pointer is used without a check.
    auto* note = qobject_cast<QLabel*>(dialog.GetDlgItem(1416));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(place);
    // Only the Chinese text takes its last line from the caller; the English one is fixed. The
    // joined std::string is a temporary that lives until this statement ends, long enough for
    // c_str() to be read.
    note->setText(Builtin((std::string("扣分分值:\n0为不扣分,20为一次最高扣分\n") + chineseRange).c_str(),
                          "Cut Score:\n 0 is set as no cut score,\n 20 is set as the maximum cut score\n Overroll Score Setting(range 10-200)"));
    return note;
}

class CMerixPasswordDlg : public CPasswordSetDlg {
public:
    // setMaxLength counts characters, not bytes: 200 Chinese characters pass here but take 400
    // bytes in CP936.
    CMerixPasswordDlg() { Edit()->setMaxLength(kPasswordMax); }

protected:
    bool OnInitDialog() override {
        CPasswordSetDlg::OnInitDialog();
        setWindowTitle(Builtin("密码", "Password"));
        SetOkCancel(*this);
        return true;
    }
};

// A colour page opened on its own rather than inside the settings tree, so it brings its OK and
// Cancel.
template <class Page, class Values>
class CMerixColorDlg : public Page {
public:
    // `values` is passed on by reference and has to outlive the dialog; the exports declare it
    // first for that reason. The page's own template size is replaced by 266 x 192 units, which
    // leaves a row at 172 for the two buttons.
    explicit CMerixColorDlg(Values& values) : Page(values) {
        this->SetTemplate(266, 192);
        // `this->template` is needed because Page is a template parameter, so the compiler can't
        // know by itself that AddControl is a member template.
        this->template AddControl<QPushButton>(1, 150, 172, 50, 14);
        this->template AddControl<QPushButton>(2, 206, 172, 50, 14);
    }
    // UpdateData runs before the dialog ends, and only on this path; reject closes without it. The
    // qualified call goes straight to CLumoDialog and bypasses any accept the page itself defines.
    void accept() override {
        this->UpdateData(true);
        CLumoDialog::accept();
    }
    void reject() override { CLumoDialog::reject(); }
};

// Captions and layout are set in OnInitDialog, after CMillingMacColor has done its own setup,
// because they change controls and positions that already exist by then.
class CMerixMillColorDlg : public CMerixColorDlg<CMillingMacColor, lumo::CParamTreeValues::MillColors> {
public:
    using CMerixColorDlg::CMerixColorDlg;

protected:
    bool OnInitDialog() override {
        CMillingMacColor::OnInitDialog();
        setWindowTitle(Builtin("刀路，加工颜色", "Color Settings"));
        SetControlText(GetDlgItem(1503), Builtin("刀路轨迹显示颜色\n（双击列表框纪录进行修改）", "Path Color\n(Double click to modify)"));
        SetControlText(GetDlgItem(1504), Builtin("刀具加工后工件显示颜色\n（双击列表框纪录进行修改）", "Part Color\n(Double click to modify)"));
        for (int id : {1505, 1506}) SetControlText(GetDlgItem(id), Builtin("默认值", "Default settings"));
        SetControlText(GetDlgItem(1507), Builtin("刀具加工轨迹G00快速移动虚线显示",
                                                 "Display the path travelled in rapid traverse with dotted line."));
        // Two-line list labels and the long switch text need more room than the tree's page gives.
        for (auto [id, x] : {std::pair{1503, 7}, {1504, 130}}) GetDlgItem(id)->setGeometry(kt::DluRect(x, 2, 120, 18));
        // The columns start at x 7 and x 130. Labels take y 2 to 20 and the lists y 22 to 138,
        // which leaves the bottom of the page to the switch and the buttons.
        for (auto [id, x] : {std::pair{1502, 7}, {1501, 130}}) GetDlgItem(id)->setGeometry(kt::DluRect(x, 22, 110, 116));
        GetDlgItem(1507)->setGeometry(kt::DluRect(7, 160, 252, 10));
        // The same places the constructor gave the buttons: y 172 to 186, just under the switch
        // that ends at 170 and inside the height of 192.
        for (auto [id, x] : {std::pair{1, 150}, {2, 206}}) GetDlgItem(id)->setGeometry(kt::DluRect(x, 172, 50, 14));
        SetOkCancel(*this);
        return true;
    }
};

// The turning colours of this build: eight tools.
class CMerixTurnColorDlg : public CMerixColorDlg<CTurningMacColor, lumo::CParamTreeValues::TurnColors> {
public:
    // Shared with TurnMacColorSet, which converts this many records; the lists below and the
    // caller's array have to agree on it.
    static constexpr int kTools = 8;
    using CMerixColorDlg::CMerixColorDlg;

protected:
    bool OnInitDialog() override {
        CTurningMacColor::OnInitDialog();
        // Rows are removed from the end, so rows 0 to 7 keep their index and thus their tool.
        // takeItem hands over ownership of the item, hence the delete.
        for (CColorListCBox* list : {PathList(), WorkpieceList()})
            while (list->count() > kTools) delete list->takeItem(list->count() - 1);
        setWindowTitle(Builtin("刀路，加工颜色", "Color Settings"));
        for (int id : {1505, 1506}) SetControlText(GetDlgItem(id), Builtin("默认值", "Default settings"));
        SetControlText(GetDlgItem(1507), Builtin("刀具加工轨迹G00快速移动虚线显示",
                                                 "Display the path travelled in rapid traverse with dotted line."));
        SetControlText(GetDlgItem(1515), Builtin("使用金属原色", "Use Metal Color"));
        // Each switch on a line of its own, so the long dotted-line text is not cut.
        constexpr int kMore = 12;
        // In dialog units the rows run 160 to 170 and 172 to 182, then the buttons 184 to 198. The
        // height grows by kMore, from 192 to 204, to hold them.
        GetDlgItem(1507)->setGeometry(kt::DluRect(7, 160, 252, 10));
        GetDlgItem(1515)->setGeometry(kt::DluRect(7, 172, 252, 10));
        for (auto [id, x] : {std::pair{1, 150}, {2, 206}}) GetDlgItem(id)->setGeometry(kt::DluRect(x, 172 + kMore, 50, 14));
        setFixedSize(width(), height() + kt::DluToPixelsY(kMore));
        SetOkCancel(*this);
        return true;
    }
};

// Takes the constructors of CWPMaterialDlg and changes captions only; the title and the heading,
// control 1592, share one text.
class CMerixMaterialDlg : public CWPMaterialDlg {
public:
    using CWPMaterialDlg::CWPMaterialDlg;

protected:
    bool OnInitDialog() override {
        CWPMaterialDlg::OnInitDialog();
        setWindowTitle(Builtin("工件材料", "Workpiece Material"));
        SetControlText(GetDlgItem(1592), Builtin("工件材料", "Workpiece Material"));
        SetOkCancel(*this);
        return true;
    }
};

// The layout is changed in two steps: everything below the note goes down and the window grows by
// the same amount, then the four score rows are shifted sideways within the unchanged width.
class CMerixGradeDlg : public CWPGradeStdSetDg {
protected:
    bool OnInitDialog() override {
        CWPGradeStdSetDg::OnInitDialog();
        setWindowTitle(Builtin("评分标准", "Judgments Settings"));
        SetCaptions(*this, {{1600, "体积", "Volume"},
                            {1601, "面积", "Square"},
                            {1602, "每罚一分   过切", "Cut score   overcutting"},
                            {1603, "每罚一分   过切", "Cut score   overcutting"},
                            {1608, "每罚一分   欠切", "Cut score   undercutting"},
                            {1609, "每罚一分   欠切", "Cut score   undercutting"},
                            {1604, "%发生", "%occurs"},
                            {1605, "%发生", "%occurs"},
                            {1606, "%发生", "%occurs"},
                            {1607, "%发生", "%occurs"},
                            {1432, "总分值", "Overroll Score"}});
        // The four-line note takes the room of ten more dialog units.
        constexpr int kMore = 10;
        // The note's height becomes 36 units, so it ends at y 43. The Chinese range line is handed
        // in because the information window shows another one.
        ShowNote(*this, "总分设置范围（10-200）", kt::DluRect(7, 7, 236, 26 + kMore));
        // Labels, edits, spin controls and buttons are all listed; a control added under the note
        // has to be added here too, or the note would cover its place.
        MoveDown(*this, {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1545, 1546, 1553, 1554, 1555, 1556, 1557, 1558, 1, 2},
                 kMore);
        setFixedSize(width(), height() + kt::DluToPixelsY(kMore));
        // "Cut score   undercutting" needs a wider label; the short "%occurs" gives the room.
        const int wider = kt::DluToPixelsX(6);
        // Each entry is one row: label, edit, spin control, percent text. The label gains `wider`
        // pixels, the next three controls move right by as much, and the percent text gives up the
        // same width, so the row's right edge stays where it was.
        for (auto [label, edit, spin, percent] : {std::array{1602, 1545, 1553, 1605}, {1608, 1546, 1554, 1604},
                                                  {1603, 1555, 1557, 1606}, {1609, 1556, 1558, 1607}}) {
            GetDlgItem(label)->resize(GetDlgItem(label)->width() + wider, GetDlgItem(label)->height());
            for (int id : {edit, spin, percent}) GetDlgItem(id)->move(GetDlgItem(id)->x() + wider, GetDlgItem(id)->y());
            GetDlgItem(percent)->resize(GetDlgItem(percent)->width() - wider, GetDlgItem(percent)->height());
        }
        SetOkCancel(*this);
        return true;
    }
};

// The three eccentric finders only (no optical one), with metric pictures at their own size.
class CMerixEdgeFinderDlg : public CEdgeFinderDlg {
public:
    // The list's existing connections to this dialog are cut first, so that a row change runs only
    // the handler below, which chooses the picture through merix::EdgeFinderPicture.
    CMerixEdgeFinderDlg() {
        QObject::disconnect(List(), &QListWidget::currentRowChanged, this, nullptr);
        // m_nIndex holds the row last shown. A signal for the same row changes nothing and does
        // not load the picture again.
        connect(List(), &QListWidget::currentRowChanged, this, [this](int row) {
            if (row == m_nIndex) return;
            m_nIndex = row;
            ShowPicture();
        });
    }
    // The resolved path last asked for, even when no file was there and the picture is hidden.
    const std::string& Shown() const { return m_shown; }

protected:
    bool OnInitDialog() override {
        CEdgeFinderDlg::OnInitDialog();
        {
            // Clearing a list that has a current row reports row -1. Without the blocker the
            // handler would store that in m_nIndex and lose the index the caller passed in.
            QSignalBlocker quiet(List());
            List()->clear();
            for (const char* name : {"ME-610", "ME-420", "ME-1020"}) List()->addItem(QString::fromLatin1(name));
            // An index outside 0 to 2 selects nothing and is kept as it is.
            if (m_nIndex >= 0 && m_nIndex < List()->count()) List()->setCurrentRow(m_nIndex);
            else List()->clearSelection();
        }
        // Called by hand because the blocker has also silenced the signal of setCurrentRow.
        ShowPicture();
        setWindowTitle(Builtin("寻边器选择", "Select Edge Finder"));
        SetControlText(GetDlgItem(1581), Builtin("偏心寻边器\n精度: 0.005mm\n\n型号:",
                                                 "Eccentricity Edge Finder\n Precision: 0.005mm\n\n Type:"));
        SetOkCancel(*this);
        return true;
    }

private:
    // Loads twice: first into a small 5 x 5 rectangle to learn the image's size, then into a
    // rectangle of exactly that size. A missing or unreadable picture leaves w or h at 0 and ends
    // in the hidden branch.
    void ShowPicture() {
        m_shown = kt::ResolvePath(merix::EdgeFinderPicture(PictureFolder(), m_nIndex));
        CPictureCtrl* picture = PictureControl();
        picture->ClearPicture();
        long w = 0, h = 0;
        // For a path that does not exist, w and h keep their 0 and the check below hides the
        // control.
        if (kt::PathExists(m_shown)) {
            picture->SetPicture(QRect(5, 5, 5, 5), QRect(), QString::fromStdString(m_shown));
            picture->GetImageSize(w, h);
        }
        if (w <= 0 || h <= 0) {
            // Nothing to show: the control shrinks away and the dialog stays usable.
            picture->ClearPicture();
            picture->setGeometry(5, 5, 5, 5);
            picture->hide();
            return;
        }
        const QRect own(5, 5, int(w), int(h));
        picture->setGeometry(own);
        picture->SetPicture(own, QRect(), QString::fromStdString(m_shown));
        // Needed after a row without a picture, which has hidden the control.
        picture->show();
        picture->update();
    }

    // Set by ShowPicture before it knows whether the file exists.
    std::string m_shown;
};

class CMerixSRDCNToolDlg : public CSRDCNToolDlg {
protected:
    bool OnInitDialog() override {
        CSRDCNToolDlg::OnInitDialog();
        setWindowTitle(Builtin("SRDCN刀具", "SRDCN"));
        SetControlText(GetDlgItem(1577), Builtin("刀具类型", "Tool Type"));
        SetControlText(GetDlgItem(1574), Builtin("刀片数据", "Insert Info"));
        SetControlText(GetDlgItem(1590), Builtin("刀具示意图", "Tool Illustration"));
        SetOkCancel(*this);
        return true;
    }
    // Overrides three words and leaves the others to the base class. The result is CP936 bytes,
    // not a QString, hence the conversion of what Builtin gives.
    std::string Word(const std::string& key) const override {
        if (key == "TOOLSTYPE") return kt::ToCp936(Builtin("刀具类型", "Tools Type"));
        if (key == "INSERTTYPE") return kt::ToCp936(Builtin("刀片类型", "Insert Type"));
        if (key == "MATERIAL") return kt::ToCp936(Builtin("刀片材质", "Material"));
        return CSRDCNToolDlg::Word(key);
    }
};

// This build's drill list speaks Chinese whatever the language.
class CMerixDrillsDlg : public CDRILLSSelDlg {
protected:
    bool OnInitDialog() override {
        // The base's result is kept and returned at the end, where the other dialogs here return
        // true; the captions are set in either case.
        const bool read = CDRILLSSelDlg::OnInitDialog();
        setWindowTitle(QString::fromUtf8("钻头"));
        SetOkCancel(*this);
        const char* headings[] = {"序号", "钻头名称", "钻头直径(D)", "总长(L)"};
        // Both lists share the headings. The bound of 4 is the length of `headings`: a list with
        // fewer columns takes the first ones, further columns keep their own text.
        for (CReportList* list : {Types(), Drills()})
            for (int c = 0; c < list->columnCount() && c < 4; ++c) list->headerItem()->setText(c, QString::fromUtf8(headings[c]));
        return read;
    }
};

// Opened on its own rather than as a page of the settings tree, so it brings its OK and Cancel;
// OK keeps it open while a score is out of its range.
class CMerixOutputDlg : public COutputParSetDlg {
public:
    // Keeps a reference to `values`, so they have to outlive the dialog. The height of 202 units
    // leaves a row at 184 for the buttons, which OnInitDialog later moves down with the rest.
    explicit CMerixOutputDlg(lumo::CParamTreeValues::Output& values) : COutputParSetDlg(values) {
        SetTemplate(266, 202);
        AddControl<QPushButton>(1, 150, 184, 50, 14);
        AddControl<QPushButton>(2, 206, 184, 50, 14);
    }
    // A false result from OnOK leaves the dialog open with what the user entered; only a true one
    // closes it.
    void accept() override {
        if (OnOK()) CLumoDialog::accept();
    }
    void reject() override { CLumoDialog::reject(); }

protected:
    bool OnInitDialog() override {
        COutputParSetDlg::OnInitDialog();
        setWindowTitle(Builtin("信息窗口参数", "Info Windows Settings"));
        SetCaptions(*this, {{1401, "一般信息", "General Info"},
                            {1402, "警告信息", "Warning Info"},
                            {1403, "错误信息", "Error Info"},
                            {1411, "Monitor信息", "Monitor Info"},
                            {1404, "字体颜色设置", "Font Color Setting"},
                            {1412, "评分标准", "Judgement Setting"},
                            {1408, "缓冲区大小", "Buffer Size"},
                            {1413, "一般警告", "General Warning"},
                            {1417, "编程警告", "Programming Warning"},
                            {1420, "机床操作警告", "Operation Warning"},
                            {1423, "一般错误", "General Error"},
                            {1426, "编程错误", "Programming Error"},
                            {1429, "机床操作错误", "Operation Error"},
                            {1432, "总分值", "Overroll Score"}});
        // The four-line note pushes the score rows, the buffer size and the buttons down.
        constexpr int kMore = 28;
        // The note spans y 76 to 114. What lies below moves by the same kMore the note has gained.
        ShowNote(*this, "总分设置范围（20-200）", kt::DluRect(14, 76, 240, 10 + kMore));
        std::vector<int> below = {1408, 1409, 1, 2};
        // 1416 is the note itself, already placed above. It grows instead of moving, and so does
        // its group frame 1412.
        for (int id = 1413; id <= 1434; ++id)
            if (id != 1416) below.push_back(id);
        // One id at a time, because MoveDown takes an initializer list and a vector can't be
        // turned into one.
        for (int id : below) MoveDown(*this, {id}, kMore);
        if (QWidget* group = GetDlgItem(1412)) group->resize(group->width(), group->height() + kt::DluToPixelsY(kMore));
        // "Programming Warning" needs a wider label: the window grows, the edits and the right
        // column move right.
        const int wider = kt::DluToPixelsX(6);
        // Moves sideways only, so it can follow MoveDown without undoing it. It has no null check:
        // the ids given to it have to exist.
        auto right = [wider](QWidget* control) { control->move(control->x() + wider, control->y()); };
        // In these four rows the two controls after the label have the next two ids: 1413 is
        // followed by 1414 and 1415. The label widens and the two make way for it.
        for (int label : {1413, 1417, 1420, 1432}) {
            QWidget* control = GetDlgItem(label);
            control->resize(control->width() + wider, control->height());
            right(GetDlgItem(label + 1));
            right(GetDlgItem(label + 2));
        }
        // The right column and the buttons shift as a whole and keep their widths.
        for (int id : {1423, 1424, 1425, 1426, 1427, 1428, 1429, 1430, 1431, 1, 2}) right(GetDlgItem(id));
        for (int id : {1404, 1412}) GetDlgItem(id)->resize(GetDlgItem(id)->width() + wider, GetDlgItem(id)->height());
        // The buttons, moved from 184 to 212, end at 226 units; the height has grown from 202 to
        // 230.
        setFixedSize(width() + wider, height() + kt::DluToPixelsY(kMore));
        SetOkCancel(*this);
        return true;
    }
};

// Widgets need a QApplication. With no application object, or just a QCoreApplication, the cast
// gives null and this returns false.
bool CanRunDialogs() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// At most max bytes of CP936 text, never ending on the first half of a double-byte character.
size_t Cp936Cut(const std::string& text, size_t max) {
    // Steps over whole characters from the start, since a byte's role in CP936 depends on the one
    // before it. For one ASCII letter followed by a Chinese character, 3 bytes, max 2 gives 1: the
    // double-byte character would end at 3.
    size_t cut = 0;
    while (cut < text.size()) {
        const size_t step = kt::IsCp936LeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
        if (cut + step > max) break;
        cut += step;
    }
    // A lead byte at the very end of the text counts as 2 and takes `cut` one past the end; this
    // brings it back.
    return std::min(cut, text.size());
}

}  // namespace

extern "C" {

int SetMerixLanguage(int flag) {
    // The flag goes through unchecked and is returned as given, not as a success code.
    merix::SetLanguage(flag);
    return flag;
}

// The buffer is both input and output. It needs room for 257 bytes, up to 256 of text and the
// terminator. On a null buffer or Cancel it returns 0 and writes nothing.
int GetUserPassword(char* buffer) {
    if (!buffer) return 0;
    // Declared before the dialog in these exports, so it is in place when the dialog is built and
    // is destroyed after it.
    CModuleState state;
    CMerixPasswordDlg dialog;
    // strnlen bounds the read, so text that fills all 256 bytes without a terminator is still
    // taken correctly.
    dialog.m_strPassword.assign(buffer, strnlen(buffer, kPasswordMax));
    if (!lumo::RunModal(dialog)) return 0;
    const std::string& text = dialog.m_strPassword;
    // The edit field limits characters, so the text can be longer than 256 bytes here; 200 Chinese
    // characters are cut to the first 128.
    const size_t size = Cp936Cut(text, kPasswordMax);
    std::memcpy(buffer, text.data(), size);
    buffer[size] = '\0';
    return 1;
}

int GetEdgeFinder(int* index) {
    if (!index) return 0;
    CModuleState state;
    CMerixEdgeFinderDlg dialog;
    // Set before the dialog runs, because OnInitDialog selects the row and shows the picture from
    // it.
    dialog.m_nIndex = *index;
    if (!lumo::RunModal(dialog)) return 0;
    *index = dialog.m_nIndex;
    return 1;
}

int GetSRDCNToolParam(double* a, double* b, double* L, double* h, double* d, double* s, double* d1) {
    // `values` and `fields` have to list the dimensions in the same order, as they are paired by
    // index alone.
    double* values[7] = {a, b, L, h, d, s, d1};
    for (double* v : values)
        if (!v) return 0;
    CModuleState state;
    CMerixSRDCNToolDlg dialog;
    double* fields[7] = {&dialog.m_a, &dialog.m_b, &dialog.m_L, &dialog.m_h, &dialog.m_d, &dialog.m_s, &dialog.m_d1};
    for (int i = 0; i < 7; ++i) *fields[i] = *values[i];
    if (!lumo::RunModal(dialog)) return 0;
    // Reached only after OK, so Cancel leaves all seven of the caller's numbers as they were.
    for (int i = 0; i < 7; ++i) *values[i] = *fields[i];
    return 1;
}

// Output only: the values the caller has in the two variables are not shown in the dialog. Both
// are written after OK and neither otherwise.
int GetDrillsParam(double* diameter, double* length) {
    if (!diameter || !length) return 0;
    CModuleState state;
    CMerixDrillsDlg dialog;
    if (!lumo::RunModal(dialog)) return 0;
    *diameter = dialog.m_dDiameter;
    *length = dialog.m_dLength;
    return 1;
}

int MsgOutputParSet(int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize) {
    // Warnings first, then errors, each as general, programming, operation; this order has to
    // match the meaning of values.deductions, which is filled and read back by index.
    int* deductions[6] = {generalWarning, programmingWarning, operationWarning, generalError, programmingError, operationError};
    // All twelve pointers are checked before the first one is read, so a null argument changes
    // nothing.
    for (int* v : {monitorColour, generalColour, warningColour, errorColour, totalScore, bufferSize})
        if (!v) return 0;
    for (int* v : deductions)
        if (!v) return 0;
    lumo::CParamTreeValues::Output values;
    values.monitorColour = kt::COLORREF(*monitorColour);
    values.generalColour = kt::COLORREF(*generalColour);
    values.warningColour = kt::COLORREF(*warningColour);
    values.errorColour = kt::COLORREF(*errorColour);
    for (size_t i = 0; i < 6; ++i) values.deductions[i] = *deductions[i];
    values.totalScore = *totalScore;
    values.bufferSize = *bufferSize;
    CModuleState state;
    // Asked for explicitly because the result of RunModal is not used here: 0 tells the caller
    // that no dialog could open, 1 that one was shown, whether it ended with OK or Cancel.
    if (!CanRunDialogs()) return 0;
    CMerixOutputDlg dialog(values);
    // Cancel ends it with a result too; the values then come back as they went in.
    lumo::RunModal(dialog);
    *monitorColour = int(values.monitorColour);
    *generalColour = int(values.generalColour);
    *warningColour = int(values.warningColour);
    *errorColour = int(values.errorColour);
    for (size_t i = 0; i < 6; ++i) *deductions[i] = values.deductions[i];
    *totalScore = values.totalScore;
    *bufferSize = values.bufferSize;
    return 1;
}

// `colourRecords` has to hold eight MacColorRecord entries, laid out as plain floats. metalColour
// is read and never written back; the other arguments are written only after OK.
int TurnMacColorSet(float* colourRecords, float* metalColour, int* useMetalColour, int* g00Dashed) {
    if (!colourRecords || !metalColour || !useMetalColour || !g00Dashed) return 0;
    constexpr int kTools = CMerixTurnColorDlg::kTools;
    auto* records = reinterpret_cast<lumo::MacColorRecord*>(colourRecords);
    lumo::CParamTreeValues::TurnColors colours;
    colours.defaultWorkpiece = lumo::ColorFromFloats(metalColour);
    // The two fills give a defined colour to slots beyond the eight tools, if the arrays have
    // more; the loop then sets the first eight.
    colours.path.fill(0);
    colours.workpiece.fill(colours.defaultWorkpiece);
    for (int i = 0; i < kTools; ++i) {
        colours.path[size_t(i)] = lumo::ColorFromFloats(records[i].path);
        colours.workpiece[size_t(i)] = lumo::ColorFromFloats(records[i].workpiece);
    }
    colours.useMetalColour = *useMetalColour;
    colours.g00Dashed = *g00Dashed;
    CModuleState state;
    // The dialog edits `colours` in place, so the caller's records stay untouched until OK is
    // known.
    CMerixTurnColorDlg dialog(colours);
    if (!lumo::RunModal(dialog)) return 0;
    for (int i = 0; i < kTools; ++i) {
        lumo::ColorToFloats(colours.path[size_t(i)], records[i].path);
        lumo::ColorToFloats(colours.workpiece[size_t(i)], records[i].workpiece);
    }
    *useMetalColour = colours.useMetalColour;
    *g00Dashed = colours.g00Dashed;
    return 1;
}

int WPGradeStdSet(double* areaOvercut, double* volumeOvercut, double* areaUndercut, double* volumeUndercut,
                  int* totalScore) {
    // The application check is part of the argument test, because the result of RunModal is not
    // used below and the function returns 1 after Cancel as well.
    if (!areaOvercut || !volumeOvercut || !areaUndercut || !volumeUndercut || !totalScore || !CanRunDialogs()) return 0;
    CModuleState state;
    CMerixGradeDlg dialog;
    // Matched by name: the parameters put area before volume, overcut before undercut, and all
    // four are doubles, so the compiler would not notice a swap.
    dialog.m_dAreaOvercut = *areaOvercut;
    dialog.m_dVolumeOvercut = *volumeOvercut;
    dialog.m_dAreaUndercut = *areaUndercut;
    dialog.m_dVolumeUndercut = *volumeUndercut;
    dialog.m_nTotal = *totalScore;
    // Cancel ends it with a result too; the values then come back as the dialog opened with them.
    lumo::RunModal(dialog);
    *areaOvercut = dialog.m_dAreaOvercut;
    *volumeOvercut = dialog.m_dVolumeOvercut;
    *areaUndercut = dialog.m_dAreaUndercut;
    *volumeUndercut = dialog.m_dVolumeUndercut;
    *totalScore = dialog.m_nTotal;
    return 1;
}

int GetWPMaterial(const char* path) {
    CModuleState state;
    // A null path is turned into an empty string, since a std::string can't be built from null.
    CMerixMaterialDlg dialog(path ? path : "");
    lumo::RunModal(dialog);
    // The same 0 after OK and Cancel, so the caller can't tell from it how the dialog ended.
    return 0;
}

// Works like TurnMacColorSet but with kMillTools records and no metal colour; the caller's array
// has to hold that many. After Cancel it returns 0 and the records are unchanged.
int MillMacColorSet(float* colourRecords, int* g00Dashed) {
    if (!colourRecords || !g00Dashed) return 0;
    auto* records = reinterpret_cast<lumo::MacColorRecord*>(colourRecords);
    lumo::CParamTreeValues::MillColors colours;
    for (int i = 0; i < kMillTools; ++i) {
        colours.path[size_t(i)] = lumo::ColorFromFloats(records[i].path);
        colours.workpiece[size_t(i)] = lumo::ColorFromFloats(records[i].workpiece);
    }
    colours.g00Dashed = *g00Dashed;
    CModuleState state;
    CMerixMillColorDlg dialog(colours);
    if (!lumo::RunModal(dialog)) return 0;
    // Goes back through the same two fields of each record that were read above, so the array's
    // order and layout stay as the caller had them.
    for (int i = 0; i < kMillTools; ++i) {
        lumo::ColorToFloats(colours.path[size_t(i)], records[i].path);
        lumo::ColorToFloats(colours.workpiece[size_t(i)], records[i].workpiece);
    }
    *g00Dashed = colours.g00Dashed;
    return 1;
}

}
