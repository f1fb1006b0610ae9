#pragma once
// One end (plug) of a multi-core cable, held by value in the cable's end lists.
#include <string>

class CEDeviceLinkSocket;

class CCableSocket {
public:
    CEDeviceLinkSocket* m_socket = nullptr;  // terminal the plug is in; not owned; null while free
    int m_action = -1;                       // picture frame (pose); negative while not yet placed
    int m_plugAction = -1;                   // frame used when the end is a bare wire end
    std::string m_name;                      // end name from the catalogue ("0V", "24V", ...)
    int m_type = 0;
    int m_wire = 0;                          // 1 for a bare wire end
    double m_offset[3] = {0.0, 0.0, 0.0};    // placement of the plug in the lab
    double m_angle = 0.0;                    // rotation about z, degrees
    double m_radius = 0.1;                   // tube from the plug to the cable body
    double m_catalogOffset[3] = {0.0, 0.0, 0.0};
    float m_attach[2] = {0.0f, 0.0f};        // where the cable body starts, in the plug's frame
    float m_color[4] = {0.32f, 0.32f, 0.32f, 0.5f};
    int m_normal = 0;                        // never negative

    bool IsPlugged() const { return m_socket != nullptr; }
    // Where the cable body leaves the plug in the lab: the attach point turned by the plug's
    // angle and placed at its offsets.
    void GetAttachPoint(double& x, double& y) const;
};
