#pragma once
// What the lab-writing tools share: the program's language and every device family made ready
// over an installation's component folders, and a lab placed, labelled, wired and saved through
// the device factory and the lab writer, so a written lab always matches the component folders.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLibElem;
class CEDevicePictureLoader;

// A device of a written lab: its type, the label shown on it and where it stands.
struct tag_TemplatePlace {
    const char* type;
    const char* label;
    double x, y;
};

// A wire between terminal `ta` of placed device `a` and terminal `tb` of device `b`.
struct tag_TemplateLink {
    int a;
    const char* ta;
    int b;
    const char* tb;
};

class CMachineBoxLayout;

// A cabinet plate: rows of devices between ducts across the plate, the ducts joined by ducts down
// both sides. Wires are laid from a terminal to its duct across, along the ducts (down a side duct
// between rows) and out of the right side to the machine's devices off the plate.
struct tag_TemplatePlate {
    double left = 0, right = 0;
    // The ducts across, bottom first; at least two.
    std::vector<double> rows;

    std::unique_ptr<CMachineBoxLayout> Layout() const;
    bool Holds(const double p[3]) const;
    // The duct across nearest to a point of a row.
    double DuctOf(const double p[3]) const;
    // The bend points of a wire between the two terminal points.
    std::vector<std::pair<double, double>> Route(const double a[3], const double b[3]) const;
};

class CLabTemplateTool : public CLabModelHost {
public:
    explicit CLabTemplateTool(std::string name);
    ~CLabTemplateTool() override;

    // Reads the English texts of the installation whose bin folder is `bin`, registers every
    // device family and installs the picture loader.
    bool Start(const std::string& bin);

    // A fresh lab numbering its devices from 1; the model stays active until the next Begin or
    // the tool goes.
    CEDeviceLabModel& Begin();
    CEDeviceLabModel& Model() { return *m_model; }

    // Places a labelled device; nullptr (reported) when the factory refuses the type.
    CLibElem* Place(const tag_TemplatePlace& place);
    std::vector<CLibElem*> PlaceAll(const std::vector<tag_TemplatePlace>& places);
    bool Wire(CLibElem* a, const char* ta, CLibElem* b, const char* tb);
    bool WireAll(const std::vector<CLibElem*>& placed, const std::vector<tag_TemplateLink>& links);
    // Lays catalogue cable `cableName` as the lab view does, its plugs put in the order the
    // cable offers them into the given terminals of the given devices; false (reported) when a
    // plug does not fit or the cable is left with a plug free.
    bool Cable(const std::string& cableName, const std::vector<std::pair<CLibElem*, const char*>>& ends);
    // Saves the lab, making its folder.
    bool Save(const std::string& path);

    // Places, sets up (on the placed devices), wires and saves one lab.
    bool WriteLab(const std::vector<tag_TemplatePlace>& places, const std::function<void(std::vector<CLibElem*>&)>& setUp,
                  const std::vector<tag_TemplateLink>& links, const std::string& path);

    // Every message a device shows while the tool works is a fault of the written lab.
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
    void Fail(const std::string& text);
    bool Failed() const { return m_failed; }

    // A wire laid through the given bend points (x, y) between its ends, as a student lays it along
    // the ducts.
    bool WireAlong(CLibElem* a, const char* ta, CLibElem* b, const char* tb, const std::vector<std::pair<double, double>>& bends);
    // A wire laid along the plate's ducts.
    bool WireAlongDucts(const tag_TemplatePlate& plate, CLibElem* a, const char* ta, CLibElem* b, const char* tb);

private:
    std::string m_name;
    bool m_failed = false;
    std::unique_ptr<CEDevicePictureLoader> m_pictures;
    std::unique_ptr<CEDeviceLabModel> m_model;
};
