#pragma once
// What the devices that feed the lab share: the transformers and the 24 V supplies decide from
// their primary terminals in every pass whether they are powered and then drive their outputs
// with the outputs' rated values; a powered source whose output carries another source's value
// reports an output short, upon which the lab throws its main switch.
#include "lab/core/LibElem.h"

#include <string>
#include <vector>

class CEDeviceLinkSocket;

namespace general_devices {

// ASCII case ignored, as terminal and source names are compared throughout the lab.
bool SameName(const std::string& a, const std::string& b);
// The input terminals that are not ground terminals, in terminal order.
std::vector<CEDeviceLinkSocket*> PrimaryTerminals(const CLibElem& element);
// An output power terminal (AC or DC) that carries a value which is not its own.
bool HasShortedOutput(const CLibElem& element);
// The warning: the text of `key`, the model word (" JBK3 ") and the OUTPUTSHORT text, both texts
// of section "EDeviceCheckWarningInfo" of the main language file.
std::string OutputShortText(const char* key, const char* modelWord);
// The element's section gets "PARAM" (created when missing).
void WriteParam(const std::string& section, CIniFile& file, const char* value);

}  // namespace general_devices

// The common part of the transformers and the 24 V supplies. The constructor's texts are static:
// the class name, the "PARAM" value written into the lab file (null: none), the language key and
// model word of the output-short warning (null word: the class gives no warning).
class CEDeviceOutputSource : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return m_className; }
    // The powered flag is recomputed from the primaries in every pass.
    void UpdatePowerState() final;
    // Drives an output with its first rated value while working and powered; withdraws the value
    // it drove itself (or, broken, any value) otherwise. Other terminals are left alone.
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    // Terminals and picture stay as they are.
    void ResetState() override {}
    int WriteData(const std::string& section, CIniFile& file) override;
    // 1 with the warning appended when powered and an output is shorted; 0 (text unchanged)
    // otherwise and always for the classes without a model word.
    int CheckOutputShort(std::string& text) const;
    int GetAlarmText(std::string& text) override;

protected:
    CEDeviceOutputSource(const char* className, const char* param, const char* warningKey, const char* modelWord)
        : m_className(className), m_param(param), m_warningKey(warningKey), m_modelWord(modelWord) {}
    // The class's input rule.
    virtual bool IsInputSupplied() = 0;

private:
    const char* m_className;
    const char* m_param;
    const char* m_warningKey;
    const char* m_modelWord;
};
