#pragma once
// The device library bar at the side of the wiring lab. Its face follows the lab view's tool
// mode: in place mode (4333) the device categories of the lab kind's library above the devices
// of the chosen category, from which a device is picked or dragged into the lab; in wire mode
// (4334) the wire kinds, the wire and cable types, the eight wire colours and the switch between
// free and orthogonal wiring; in select mode (4335) the lists of placed elements and wires whose
// labels are edited in place. A label field under the first two lists names the next placed
// device or wire.
//
// The lab frame creates the bar each time a lab opens, docks it on its left side and deletes it
// when it hides; the lab model keeps the element and wire lists current.
#include "lab/view/LabLibraryFiles.h"

#include <QDockWidget>

#include <array>
#include <string>
#include <vector>

class CButtonCombo;
class CComboListCtrl;
class CCustomListBox;
class CCustomTextButton;
class CEDeviceFrame;
class CPictureCtrl;
class CSplitterBar;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QPushButton;
struct LVDispInfo;

class CLibDlgBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 30049;
    // The title, the category name, the lists' headers and row kinds, the prompt and the wiring
    // switch in the language now chosen.
    void ApplyCaption();
    // Controls.
    static constexpr int IDC_DIRECTION = 1721;
    static constexpr int IDC_CABLEPICTURE = 1901;
    static constexpr int IDC_CHOOSERFRAME = 1903;
    static constexpr int IDC_DEVICES = 1904;
    static constexpr int IDC_WIREKIND = 1905;
    static constexpr int IDC_WIRETYPES = 1906;
    static constexpr int IDC_FIRSTCOLOUR = 1907;
    static constexpr int IDC_LASTCOLOUR = 1914;
    static constexpr int IDC_PROMPT = 1917;
    static constexpr int IDC_LABEL = 1918;
    static constexpr int IDC_ELEMENTS = 1069;
    static constexpr int IDC_LINKS = 1070;
    static constexpr int IDC_SPLITTER = 1071;
    static constexpr int IDC_CHOOSER = 30045;
    static constexpr int IDC_CHOOSERLIST = 30046;
    // The category pictures: a strip of 32 x 32 pictures, one per category in order.
    static constexpr int kCategoryStrip = 30046;
    static constexpr int kStripPictures = 21;
    // Tool modes of the lab view.
    static constexpr int kPlaceMode = 4333, kWireMode = 4334, kSelectMode = 4335;
    // The drag of a device from the list into the lab view.
    static constexpr const char* kDeviceMimeType = "application/x-ktmac-lab-device";

    explicit CLibDlgBar(CEDeviceFrame& frame);
    ~CLibDlgBar() override;

    // Builds the controls in the dock host (template 30049, control-bar id, keep-size flag) and
    // runs the dialog initialisation; 0 when the bar cannot be made.
    int Create(QMainWindow* host, int templateId, int id, int keepSize);

    // ---- the lab frame's services ----------------------------------------------------------------
    void ShowForMode(int mode);
    // 1 with the type key of the picked device (the picked key reduced to it), 0 when none is
    // picked.
    int TakePickedDeviceType(std::string& type);
    void ClearPick();
    // 1 with the chosen cable's name in wire mode with a FANUC 0i or HNC-21 cable line selected.
    int GetPickedCable(std::string& cable);
    void GetWireTypeIndex(int& index) const;
    void SetMinimised(int flag) { m_minimised = flag; }
    int IsMinimised() const { return m_minimised; }
    // The colour of the wire type list (0x00BBGGRR).
    void SetWireListColour(unsigned colour);

    // ---- the element and wire lists (the lab model and the wire property dialog) ------------------
    // A row for an element; an element without a label takes the label field's text.
    void AddElementRow(int id, const std::string& label, const std::string& name);
    // The row of a wire (rewritten when one with the id exists); with noField 0 a wire without a
    // label takes the label field's text.
    void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second,
                    int noField = 0);
    void SetLastElementRow(int id, const std::string& label);
    void SetElementRowLabel(int id, const std::string& label);
    void SetLinkRowLabel(int id, const std::string& label);
    void RemoveElementRows(int id);
    void RemoveElementItem(int id);

    // ---- the bar's own handlers (public so that tests drive them as the controls do) -----------
    void UpdateDirectionCaption();
    void OnDirectionButton();
    void FillDeviceList(int category);
    void FillWireTypeList();
    // Message 1045 of the chooser: the 0-based category.
    void OnCategoryChosen(int index);
    // A new selection in list 1904.
    void OnDeviceListSelection();
    void OnWireKindChanged();
    void OnWireTypeSelection();
    // A row of list 1069 (elementList) or 1070 became selected.
    void OnRowSelected(bool elementList, int row);
    // A double click on a row of the element list: the element's properties.
    void OnElementRowDoubleClicked(int id);
    // Message 33789 of list 1069 or 1070 when an in-place edit ends.
    int OnLabelEdited(int listId, const LVDispInfo& edit);
    void RecalcLayout();

    // ---- state, for the frame and the tests ------------------------------------------------------
    int GetMode() const { return m_mode; }
    int GetCurrentCategory() const { return m_currentCategory; }
    const std::string& GetIniPath() const { return m_iniPath; }
    const std::string& GetPickedKey() const { return m_pickedKey; }
    const std::vector<tag_LibraryEntry>& GetEntries() const { return m_entries; }
    const std::vector<int>& GetWireKinds() const { return m_wireKinds; }
    const tag_LibraryCategories& GetCategories() const { return m_categories; }
    // The selected wire kind (-1 for none).
    int SelectedWireKind() const;
    QListWidget* DeviceList() const;
    QListWidget* WireTypeList() const;
    QComboBox* WireKindCombo() const { return m_wireKind; }
    QPushButton* DirectionButton() const { return m_direction; }
    QLineEdit* LabelField() const { return m_label; }
    QLabel* Prompt() const { return m_prompt; }
    QLabel* CategoryName() const { return m_categoryName; }
    CComboListCtrl* ElementList() const;
    CComboListCtrl* LinkList() const;
    CButtonCombo* Chooser() const { return m_chooser; }
    CPictureCtrl* CablePicture() const { return m_picture; }
    CCustomTextButton* ColourButton(int id) const;
    QWidget* Body() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class CBody;
    class CRowList;
    class CDeviceList;

    void OnInitDialog();
    void CreateControls();
    void SetUpWireMode();
    void SetUpLists();
    void ShowWireMode();
    void LoadCablePicture(int line);
    void ShowCategoryName();
    std::string LabelFieldText() const;
    void SetColourButtonsVisible(bool visible);
    std::string BarText(const char* key) const;

    CEDeviceFrame& m_frame;
    CBody* m_body = nullptr;
    QPushButton* m_direction = nullptr;
    CPictureCtrl* m_picture = nullptr;
    QFrame* m_chooserFrame = nullptr;
    CButtonCombo* m_chooser = nullptr;
    QLabel* m_categoryName = nullptr;
    CDeviceList* m_devices = nullptr;
    QComboBox* m_wireKind = nullptr;
    CCustomListBox* m_wireTypes = nullptr;
    std::array<CCustomTextButton*, 8> m_colours{};
    QLabel* m_prompt = nullptr;
    QLineEdit* m_label = nullptr;
    CRowList* m_elements = nullptr;
    CRowList* m_links = nullptr;
    CSplitterBar* m_splitter = nullptr;

    int m_minimised = 1;
    std::vector<int> m_wireKinds;
    std::vector<tag_LibraryEntry> m_entries;
    tag_LibraryCategories m_categories;
    std::string m_programFolder;
    std::string m_iniPath;
    std::string m_pickedKey;
    int m_dockedWidth = 0, m_dockedHeight = 0, m_floatWidth = 0, m_floatHeight = 0;
    int m_keepSize = 0;
    int m_currentCategory = 1;
    int m_mode = 0;
    bool m_initialising = false;
};
