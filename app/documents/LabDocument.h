#pragma once
// The wiring lab's standing document: the lab catalogues (CEDeviceDoc) opened on the work file.
#include "lab/view/EDeviceDoc.h"
#include "platform/Document.h"

class CLabDocument : public CDocument {
public:
    CEDeviceDoc& Catalogues() { return m_catalogues; }

private:
    CEDeviceDoc m_catalogues;
};
