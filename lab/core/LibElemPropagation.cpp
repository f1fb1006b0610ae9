// The element's steps of the signal propagation. The base passes nothing on until the
// propagation code fills these in.
#include "lab/core/LibElem.h"

int CLibElem::PropagateConnectorOut(CEDeviceLinkSocket* socket) { return 0; }

int CLibElem::PropagateConnectorIn(CEDeviceLinkSocket* socket) { return 0; }

int CLibElem::TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                                 int force) {
    return 0;
}

int CLibElem::TraceCablePin(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDevicePLine* cable) { return 0; }
