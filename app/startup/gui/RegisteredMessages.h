#pragma once
// The registered window messages of the shell, registered once by name when the globals are
// built; a name registered twice (the controls register theirs too) gives the same number.
#include <string_view>

// 0 until RegisterShellMessages ran.
extern unsigned g_WMU_HITCAPBUTTON;          // caption buttons to the main frame
extern unsigned g_WMU_HILIGHTPLINE_MSG;      // wire highlighting in the wiring lab
extern unsigned g_WM_LOGOCLICK;              // logo button to the main frame
extern unsigned g_WM_USER_RECORDSTART_MSG;   // screen recorder and the input-hook library
extern unsigned g_WM_USER_GENERIC_MSG;
extern unsigned g_WM_USER_SAVECURSOR_MSG;
extern unsigned g_WM_USER_RECORDINTERRUPTED_MSG;

inline constexpr std::string_view kHitCapButtonName = "WMU_HITCAPBUTTON--{46CB2AA1-EB38-48ab-A4EC-D7C1D5D15648}";
inline constexpr std::string_view kHilightPlineName = "WMU_HILIGHTPLINE_MSG";
inline constexpr std::string_view kLogoClickName = "OnLogoClick";
inline constexpr std::string_view kRecordStartName = "WM_USER_RECORDSTART_MSG";
inline constexpr std::string_view kGenericName = "WM_USER_GENERIC_MSG";
inline constexpr std::string_view kSaveCursorName = "WM_USER_SAVECURSOR_MSG";
inline constexpr std::string_view kRecordInterruptedName = "WM_USER_RECORDINTERRUPTED_MSG";

// Registers all of them (again harmless).
void RegisterShellMessages();
