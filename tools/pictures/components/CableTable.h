#pragma once
// The multi-core cables of the controller cabinets: each end is a plug, named after the connector
// it goes into, or a bare core, named after what it carries. make_components writes a cable's
// plug pictures and its "cable.ini"; make_cable_pictures draws the picture the library bar shows.
#include <string>
#include <vector>

namespace components {

struct CableEnd {
    std::string name;    // the connector's name for a plug; the core's name for a bare end
    bool wire = false;   // a bare core for a plain terminal
    bool typed = false;  // a plug for a male connector (a female one takes an untyped plug)
    double width = 20;   // plug body width, a little wider than the connector it covers
};

struct CableTable {
    std::string type;     // component type string, also the cable name of the link catalogue
    std::string title;
    std::string family;   // the link catalogue's section: "FANUC0ICABLE", "HNC21CABLE"; empty: not offered
    std::vector<CableEnd> left, right;
};

std::vector<CableTable> CableTables();

}  // namespace components
