#pragma once
// What the wiring lab reads of the application shell: the exam screen, the lab variant, the user
// type and the fault-file upload flag. The shell installs its implementation at start-up; until
// then (and in tests that install none) the lab sees the defaults below.
#include <string>

// What a lab saved in web-exam mode writes back into its WEBINFO section: the values of the
// launch file that started the web exam and the points last confirmed in the fault-check dialog.
struct tag_LabWebExamLaunch {
    int fileType = 0;
    std::string userName;
    int userType = 0;
    int itemId = -1;
    int check = 0;
    int timePoints = 0;
    int moneyPoints = 0;
};

class CLabShell {
public:
    virtual ~CLabShell() = default;

    // Web-exam mode or the main frame's exam screen mode. Gates the exam entries of lab files.
    virtual bool IsExamScreen() const { return false; }
    // The program-wide lab variant (0 at start).
    virtual int GetLabVariant() const { return 0; }
    // The shell's user type (0 a student).
    virtual int GetUserType() const { return 0; }
    // True while the lab prepares and uploads a fault file (the flag SetFaultFileUploading keeps).
    virtual bool IsFaultFileUploading() const;
    // The controller state's document mode; the default keeps one of its own (0 at start).
    virtual int GetDocumentMode() const;
    virtual void SetDocumentMode(int mode) const;
    // True in web-exam mode, with the launch values filled in.
    virtual bool GetWebExamLaunch(tag_LabWebExamLaunch& launch) const { return false; }
    // A line of the application log.
    virtual void WriteLog(const std::string& text) const {}

    // A student at a fault exercise: troubleshooting or a fault file on the exam screen, by a user
    // who is not teacher-side. The faults set and their points are then not the user's to take away.
    bool IsStudentFaultExercise() const { return IsExamScreen() && GetUserType() != 1 && GetDocumentMode() != 0; }

    bool IsLabVariant0() const { return GetLabVariant() == 0; }
    bool IsLabVariant1() const { return GetLabVariant() == 1; }
    bool IsLabVariant2() const { return GetLabVariant() == 2; }

    // The program-wide uploading flag that the lab's fault-file upload sets.
    static void SetFaultFileUploading(bool uploading);

    // The installed shell, or the default one. Never null.
    static const CLabShell& Get();
    // Not owned; nullptr returns to the defaults.
    static void Install(const CLabShell* shell);
};
