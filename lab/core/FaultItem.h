#pragma once
// One fault of a device family (section FAULT_n of the fault library) with the ids of the
// reasons that make it up, and the reasons themselves once the library has resolved them.
#include <string>
#include <vector>

class CFaultReasonItem;
class CIniFile;

class CFaultItem {
public:
    static constexpr int kMaxReasons = 20;
    enum Kind { kSystem = 0, kServo = 1, kConverter = 2, kOther = 3 };

    CFaultItem() = default;
    virtual ~CFaultItem() { ClearReasons(); }
    virtual const char* GetRuntimeClassName() const { return "CFaultItem"; }

    // Fills the record from one section; always 1. More than 20 reason ids keep the first 20.
    int Read(const std::string& section, CIniFile& library);

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }

    // Copies the reason ids into ids (room for kMaxReasons) and their number into count;
    // nothing is copied when the count is 0 or less.
    void GetReasonIds(int* ids, int& count) const;

    void ClearReasons() { m_reasons.clear(); }
    // Appends a resolved reason while fewer than the reason count are held. An id that names no
    // reason is appended as null, so entry k always stands for reason id k.
    void AddReason(CFaultReasonItem* reason);
    const std::vector<CFaultReasonItem*>& GetReasons() const { return m_reasons; }

    int GetKind() const { return m_kind; }
    std::string GetNo() const { return m_no; }
    std::string GetDeviceType() const { return m_deviceType; }
    std::string GetDesc() const { return m_desc; }
    int GetReasonCount() const { return m_reasonCount; }

private:
    std::string m_no;
    int m_index = 0;
    int m_kind = kOther;
    std::string m_deviceType;
    std::string m_desc;
    int m_reasonCount = 0;
    int m_reasonIds[kMaxReasons] = {};
    std::vector<CFaultReasonItem*> m_reasons;  // not owned
};
