#pragma once
// How lab devices reach the lab model, the SINUMERIK panel and the HNC-21T system window without
// knowing them. Each answers 0 (or does nothing) when the object it needs does not exist.
#include <string>

// Machine enable on, emergency stop released and coolant on (no power or panel test).
int IsCoolantOutputOn();
// The spindle state while the controller is ready, else 0.
int GetLabSpindleState();
// The spindle state as the lab's spindle motors report it; with machine kind 1 the panel also
// gets the three axis values and the extra value.
void SetLabMotorStates(const int axisValues[3], int spindleState, int extra);
// The active lab model's answers.
int IsSystemTerminalOnX200(int terminalId);
int IsSystemTerminalPairWired(int terminalId, const int nets[2]);
int IsServoDriveOnNet(int eid, int net);
void TripServoDriveByTerminal(int terminalId);
// -1, -1, -1, or the panel's over-travel axes for machine kinds 1 and 2.
void GetOverTravelAxes(int out[3]);
// The HNC-21T system window answers 0 in every case.
int IsHncTerminalOnXS30(int terminalId);
// While the lab prepares and uploads a fault file.
int IsFaultFileUploading();
// Both 0; the numbers of the machine page's actual and set spindle speed fields that are shown.
void GetDisplayedSpindleSpeeds(double& actual, double& set);
// The servo drives take no text and keep no trace result yet: both do nothing.
void SetServoDriveText(int eid, const std::string& text);
void TraceServoDriveLinks(int eid, const std::string& first, const std::string& second);
