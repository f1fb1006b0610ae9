/*
 * Builds a complete small lab on disk for each test and takes it away again. The STEP shapes are
 * slow to make, so they are written once into a stock folder and copied, while the ini texts are
 * held in memory, edited per test and written out fresh. SetUp prepares the temporary folder, the
 * global settings, the language texts and the message sink; a test then calls WriteLab, with its
 * edits, before Open loads the model from those files. Settings, language tables and sink are
 * shared by the whole process, so TearDown has to undo them.
 */
#include "LabFixture.h"

#include "assembly/AssemblyModel.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Writer.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// The fixture files, as they load without a message.
const std::map<std::string, std::string> kTexts = {
    {"tools/tools.ini", R"([GENERAL]
NUM=2
[CLASS1]
NAME=WRENCH
NUM=1
DIR=wrench
[CLASS1_MODEL1]
FILE=wrench.stp
ID=WM
COLOR=10 20 30
MAT=8
WORKPOSNUM=2
POS1TRANS1=TRANS 0 0 5
POS1TRANS2=ROT 0 0 0 1 0 0 90
POS2TRANS1=TRANS 1 0 0
[WRENCH1]
ID=W10
MODELID=WM
TRANSFORM1=SCALE 0 0 0 2
[CLASS2]
NAME=HAMMER
NUM=1
DIR=hammer
[CLASS2_MODEL1]
FILE=hammer.stp
ID=HM
WORKPOSNUM=1
[HAMMER1]
ID=CU
MODELID=HM
)"},
    {"lab/library.ini", R"([GENERAL]
NUM=7
[CLASS1]
GROUP=PART
TYPE=SELF
NAME=PART
NUM=2
[PART1]
ID=BASE
FILE=base.stp
COLOR=1 2 3
MAT=5
TOOLTRANS1=TRANS 0 0 10
TOOLTRANS2=ROT 0 0 0 0 0 1 90
[PART2]
ID=PIN
FILE=pin.stp
[CLASS2]
GROUP=REF
TYPE=SELF
NAME=REF
NUM=2
[REF1]
ID=R_BASE
FILE=ref_base.stp
[REF2]
ID=R_UNIT
FILE=ref_unit.stp
[CLASS3]
GROUP=CONN
TYPE=STD
NAME=STD
NUM=1
[STD1]
IDLIB=BOLT
TYPE=SCREW
[CLASS4]
GROUP=PART
TYPE=COMM
NAME=COM
NUM=1
[COM1]
ID=NUT
TYPE=NUTS
[CLASS5]
GROUP=TOOL
NAME=TOOL
NUM=2
[TOOL1]
TYPE=WRENCH
[TOOL2]
TYPE=HAMMER
[CLASS6]
GROUP=COMP
TYPE=SELF
NAME=COMP
NUM=1
[COMP1]
ID=UNIT
[CLASS7]
GROUP=REF
TYPE=STD
NAME=SR
NUM=1
[SR1]
IDLIB=R_BOLT
TYPE=SREF
)"},
    {"comm/comm.ini", R"([GENERAL]
NUM=2
[CLASS1]
GROUP=PART
NAME=NUTS
NUM=1
DIR=nuts
[NUTS1]
ID=NUT
FILE=nut.stp
COLOR=4 5 6
MAT=2
[CLASS2]
GROUP=REF
NAME=CREF
NUM=0
)"},
    {"stdandard/stdandard.ini", R"([GENERAL]
NUM=2
[CLASS1]
GROUP=CONN
NAME=SCREW
NUM=1
DIR=screws
[SCREW1]
ID=BOLT
FILE=bolt.stp
[CLASS2]
GROUP=REF
NAME=SREF
NUM=1
[SREF1]
ID=R_BOLT
FILE=refs/ref_bolt.stp
)"},
    {"lab/model.ini", R"([GENERAL]
NUMMODEL=5
COMPONENTNUM=1
[MODEL1]
ID=BASE
REF=R_BASE
MODELTRANS1=TRANS 10 0 0
MODELTRANS2=ROT 0 0 0 0 0 1 90
REFTRANS1=TRANS 10 0 0
MODELEXPLOSE1=0 0 -50
[MODEL2]
ID=BOLT*1
REF=R_BOLT
TOOL=W10@x2 CU
DEPENDENCY=BASE
[MODEL3]
ID=BOLT*2
REF=R_BOLT
TOOL=W10
COLOR=200 0 0
MAT=3
DEPENDENCY=BOLT*1  BASE
REFDEPENDENCY=BASE
[MODEL4]
ID=NUT
DEPENDENCY=BOLT*2
[MODEL5]
ID=PIN
DEPENDENCY=NUT
[COMP1]
ID=UNIT
PARTNUM=2
PART1=nut
PART2=PIN
REF=R_UNIT
DEPENDENCY=BASE BOLT*1
MODELEXPLOSE1=0 0 100
)"},
    {"lab/step.ini", R"([GENERAL]
STEPNUM=3
FRAMENUM=8
[STEP1]
PARTS=BASE
SHOW=BASE
[STEP2]
PARTS=UNIT BOLT*1
SHOW=UNIT BOLT*1
FRAMENUM=500
[STEP3]
PARTS=BOLT*2
SHOW=BOLT*2
HIDE=UNIT
FRAMENUM=12
)"},
};

// STEP files of the fixture, written once per test program and copied into each test's folder.
const char* const kBoxes[][2] = {
    {"tools/wrench/wrench.stp", "20 4 2"}, {"tools/hammer/hammer.stp", "10 10 30"}, {"lab/base.stp", "100 50 10"},
    {"lab/pin.stp", "4 4 20"},           {"lab/ref_base.stp", "100 50 10"},        {"lab/ref_unit.stp", "30 30 30"},
    {"comm/nuts/nut.stp", "10 10 5"},    {"stdandard/screws/bolt.stp", "6 6 20"},   {"stdandard/refs/ref_bolt.stp", "7 7 21"},
};

// The assertions leave only this function: a failed shape is recorded against the running test and
// the caller carries on with the next one.
void WriteStep(const std::string& path, const TopoDS_Shape& shape) {
    fs::create_directories(fs::path(path).parent_path());
    STEPControl_Writer writer;
    // Set after the writer exists, because Open CASCADE registers its STEP parameters when the
    // STEP controller is first initialised. Millimetres keep the box sizes as the numbers given in
    // the table.
    Interface_Static::SetCVal("write.step.unit", "MM");
    ASSERT_EQ(writer.Transfer(shape, STEPControl_AsIs), IFSelect_RetDone);
    ASSERT_EQ(writer.Write(path.c_str()), IFSelect_RetDone);
}

// The folder goes with the test program.
struct StockFolder {
    std::string path;
    ~StockFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // running at program exit must not do.
        std::error_code error;
        fs::remove_all(path, error);
    }
};

// The static is initialised by the first call, which writes all the shapes; later calls return the
// same path. Its destructor removes the folder when the program ends.
const std::string& Stock() {
    static const StockFolder folder{[] {
        // Takes the printers off Open CASCADE's default messenger, so the STEP transfers do not
        // fill the test output. This holds for the rest of the process.
        Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
        // The process id keeps test programs that run at the same time out of each other's stock.
        const std::string root = (fs::temp_directory_path() / ("kt-assembly-stock-" + std::to_string(getpid()))).string();
        for (const auto& box : kBoxes) {
            double dx = 0, dy = 0, dz = 0;
            // The three sizes are in x, y, z order. For the pin, "4 4 20" becomes a cylinder of
            // radius 2 and height 20, and the second number is not used.
            std::sscanf(box[1], "%lf %lf %lf", &dx, &dy, &dz);
            // The pin is a cylinder: the fixture has both kinds of solid.
            const TopoDS_Shape shape = std::string(box[0]) == "lab/pin.stp" ? BRepPrimAPI_MakeCylinder(dx / 2, dz).Shape()
                                                                             : BRepPrimAPI_MakeBox(dx, dy, dz).Shape();
            WriteStep(root + "/" + box[0], shape);
        }
        return root;
    }()};
    return folder.path;
}

// The message keys to which SetUp gives a recognisable format: the key itself followed by its
// three arguments.
const char* const kDocKeys[] = {"TIP5",  "TIP6",  "TIP31", "TIP32", "TIP33", "TIP34", "TIP35", "TIP36", "TIP37",
                                "TIP38", "TIP39", "TIP40", "TIP41", "TIP42", "TIP43", "TIP44", "TIP45", "TIP46",
                                "TIP47", "BADENTRY", "BADTOOLTYPE"};

}  // namespace

// If an assertion fails here, GoogleTest skips the test body but still calls TearDown.
void LabFixture::SetUp() {
    // A writable array, since mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/kt-assembly-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    m_data = m_root + "/common";
    fs::create_directories(m_root + "/bin");
    fs::create_directories(m_data);
    SetAppDirectory(m_root + "/bin");
    // The global pointer must refer to this object, which the next line checks; m_infor owns it
    // until TearDown.
    m_infor = std::make_unique<CGlobalInfor>(m_data);
    ASSERT_EQ(g_pGlobalInfor, m_infor.get());
    // The language tables are global, so texts left by an earlier test are dropped before the new
    // ones go in.
    g_LangMain.Reset();
    g_LangLab.Reset();
    // "\n" marks show whether a text was read as stored or with its line breaks.
    for (const char* key : kDocKeys) g_LangMain.SetValue("AssemblyDoc", key, std::string(key) + "(%s,%s,%s)\\n");
    // These texts take two arguments and carry their section in the name, so a recorded ERR1 shows
    // which section it was read from.
    for (const char* section : {"AssemblyObject", "ModelPart", "ToolObject"})
        g_LangMain.SetValue(section, "ERR1", std::string("ERR1-") + section + "(%s,%s)");
    // Sections are a prefix for the source plus the ini section: [NUTS1] of the common library is
    // COMMON_NUTS1, [COMP1] of the model is LAB_MODEL_COMP1. Entries not listed have no text, for
    // example LAB_MODEL1.
    const struct {
        const char *section, *name, *tip;
    } texts[] = {
        {"LAB_LIB_PART1", "Base", ""},
        {"LAB_LIB_PART2", "Pin", ""},
        {"COMMON_NUTS1", "Nut", "Hex nut"},
        {"STANDARD_SCREW1", "Bolt", ""},
        {"TOOL_WRENCH1", "Wrench", "Open-end wrench"},
        {"TOOL_HAMMER1", "Hammer", ""},
        {"LAB_MODEL3", "Second bolt", ""},
        {"LAB_MODEL_COMP1", "Unit", "The unit"},
        {"LAB_STEP2", "Put the unit on", ""},
    };
    for (const auto& t : texts) {
        g_LangLab.SetValue(t.section, "NAME", t.name);
        // An empty tip leaves the key unset rather than storing an empty text.
        if (*t.tip) g_LangLab.SetValue(t.section, "TIP", t.tip);
    }
    // The sink is a member of the fixture, so the global pointer to it is valid only until
    // TearDown clears it.
    SetAssemblyMessageSink(&m_sink);
}

// The sink is detached first, so that nothing is recorded while the rest is taken down. The
// settings object goes before the folder it points at.
void LabFixture::TearDown() {
    SetAssemblyMessageSink(nullptr);
    m_infor.reset();
    SetAppDirectory({});
    g_LangMain.Reset();
    g_LangLab.Reset();
    fs::remove_all(m_root);
}

// "lab/step.ini" becomes <root>/common/model/lab/step.ini.
std::string LabFixture::Path(const std::string& relative) const { return m_data + "/model/" + relative; }

void LabFixture::WriteText(const std::string& relative, const std::string& text) const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    // Binary mode keeps the line ends exactly as given. The temporary stream is closed at the end
    // of the statement, so the file is complete when the function returns.
    std::ofstream(Path(relative), std::ios::binary) << text;
}

// Every call starts again from the stock shapes and the unedited texts, so edits of an earlier
// call are lost and a file deleted by it comes back. Edits apply in order, each seeing the result
// of those before it.
void LabFixture::WriteLab(const std::vector<Edit>& edits) {
    fs::create_directories(m_data + "/model");
    fs::copy(Stock(), m_data + "/model", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::map<std::string, std::string> texts = kTexts;
    for (const Edit& edit : edits) {
        if (edit.from.empty()) continue;
        // A file name that is not in the table yields an empty text here, and the assertion below
        // then fails.
        std::string& text = texts[edit.file];
        const size_t at = text.find(edit.from);
        // A text that is not found ends the call before any ini file is written, so an edit cannot
        // silently miss its place.
        ASSERT_NE(at, std::string::npos) << edit.file << ": " << edit.from;
        // Only the first match changes: "REF=R_BOLT" in lab/model.ini hits MODEL2. To reach MODEL3
        // the edit has to include the line before it, "ID=BOLT*2".
        text.replace(at, edit.from.size(), edit.to);
    }
    for (const auto& [file, text] : texts) WriteText(file, text);
    // Deletions come last, since the loop above would write a deleted ini file back. The STEP
    // files can be removed the same way.
    for (const Edit& edit : edits)
        if (edit.from.empty()) fs::remove(Path(edit.file));
}

// The order follows the references between the files: parts name tools and library ids, the
// component names parts, and the steps name both. ClearAll empties the model first, so one object
// can be opened repeatedly.
void LabFixture::Open(KAM::AssemblyModel& model, const std::string& name) {
    m_infor->LoadModelCatalogue(name);
    model.ClearAll();
    model.LoadTools(name);
    model.LoadLibrary(name);
    model.LoadModelParts(name);
    model.LoadComponents(name);
    model.LoadSteps(name);
}

std::vector<std::string> LabFixture::Keys() const {
    std::vector<std::string> keys;
    // "error:BADENTRY(/x.ini,S,...)" is cut to "error:BADENTRY". A line without a bracket is kept
    // whole, because find then returns npos.
    for (const std::string& line : m_sink.lines) keys.push_back(line.substr(0, line.find('(')));
    return keys;
}

// Transformed returns a moved copy, so a test can compare plain coordinates instead of matrices.
gp_Pnt LabFixture::Moved(const gp_Trsf& trsf, double x, double y, double z) { return gp_Pnt(x, y, z).Transformed(trsf); }
