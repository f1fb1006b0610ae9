#pragma once
// The plain records of a fault exercise that the lab model keeps in its fault lists and the
// FAULT_* sections of a lab file carry. Fault points are never below 0.
#include <string>

// A faulted device (element id) or wire (LINEID) with its check flag (for a wire: repaired).
struct tag_DeviceStruct {
    int id = 0;
    int flag = 0;
    int points = 0;
};

// A parameter fault planted on a device: a library parameter fault by id.
struct tag_ParamStruct {
    int elementId = 0;
    int paramId = 0;
    int repaired = 0;
    int points = 0;
    int fromFile = 0;
};

// A link fault of a device (its second link-fault number), found once the student's wiring
// no longer shows it.
struct tag_DeviceLinkStruct {
    int elementId = 0;
    std::string name;
    std::string tip;
    int linkFault = -1;
    int found = 0;
    int points = 0;
    int fromFile = 0;
};

// Two terminals that a faulted wire joined, by element id and terminal name.
struct tag_LineInfoStruct {
    int elementId1 = 0;
    int elementId2 = 0;
    std::string name1;
    std::string name2;
    int id = 0;
};

// A faulted wire and one of its wire-end records.
struct tag_LineRelationStruct {
    int lineId = 0;
    int infoId = 0;
};

// A library fault with its reason planted on a device; the two last values are kept as read.
struct tag_FaultStruct {
    int elementId = 0;
    int faultNumber = 0;
    int reasonId = 0;
    int reserved[2] = {0, 0};
};

// An input terminal and the terminal that drives it, by terminal id (-1 none). Ids rather than
// pointers: the list outlives deletions of elements between two rebuilds.
struct tag_LineLinkedInfoStruct {
    int socketId = -1;
    int partnerId = -1;
};

// One line of the lab's score: kind 0 device, 1 wire or cable, 2 parameter, 3 device link.
// A penalty line is worth 0 and reaches a negative value.
struct tag_ScoreStruct {
    int kind = 0;
    int possible = 0;
    int reached = 0;
    std::string label;
};

// One row of the parameter list: a device of the lab with one library parameter fault of its
// device type.
struct tag_PARAMLISTITEM {
    int elementId = 0;
    std::string deviceName;
    std::string deviceTip;
    std::string paramText;
    std::string paramDesc;
    int paramId = -1;
    int faulty = 0;
    std::string currentValue;
    std::string standardValue;
    int equal = 0;
    int points = 0;
};
