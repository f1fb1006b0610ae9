#pragma once
// The fixture of the CNC device tests: a device lab with the controller units and their boards
// registered, devices placed by type string, wires and cables laid between named terminals, a
// 24 V supply fed from a switched line, and the lab evaluated with a terminal read afterwards. A
// controller family may get a recording window made through its factory, as the lab asks.
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/devices/tests/ControllerWindowDouble.h"
#include "lab/devices/tests/DeviceLab.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLabBuilder : public DeviceLab {
public:
    CLabBuilder() { EXPECT_TRUE(RegisterSystemLabDevices()); }
    ~CLabBuilder() {
        model.ClearElements();
        for (int f = 0; f < CLabControllerWindow::kFamilyCount; ++f)
            if (m_factories[f]) CLabControllerWindow::SetFactory(CLabControllerWindow::Family(f), nullptr);
    }

    // The family's window is made (hidden, recorded) when a unit asks for it; `windows[family]`.
    void UseWindow(CLabControllerWindow::Family family) {
        m_factories[family] = true;
        CLabControllerWindow::SetFactory(family, [this, family] {
            windows[family] = std::make_unique<CControllerWindowDouble>(family);
            return windows[family].get();
        });
    }
    CControllerWindowDouble* Window(CLabControllerWindow::Family family) const { return windows[family].get(); }

    // On a grid wide enough for the controller units and boards.
    template <class T = CLibElem>
    T* Place(const std::string& type) {
        const double at[3] = {400.0 * (m_placed % 8), -400.0 * (m_placed / 8) - 600.0, 0.0};
        ++m_placed;
        T* e = model.AddEDevice(at, type, 0) ? dynamic_cast<T*>(model.GetElements().back().get()) : nullptr;
        EXPECT_NE(e, nullptr) << type;
        return e;
    }
    // The device labelled `label` (a template's devices carry the labels of their circuit).
    CLibElem* E(const std::string& label) {
        for (const auto& e : model.GetElements())
            if (e->GetTipText() == label) return e.get();
        ADD_FAILURE() << "no " << label;
        return nullptr;
    }
    template <class T>
    T* As(const std::string& label) {
        T* t = dynamic_cast<T*>(E(label));
        EXPECT_NE(t, nullptr) << label;
        return t;
    }
    CEDevicePLine* Wire(CLibElem* a, const char* ta, CLibElem* b, const char* tb) { return Connect(Terminal(a, ta), Terminal(b, tb)); }
    // A cable from the plug `plug` of `owner` to the terminals given with their core names.
    CEDevicePLine* CableTo(CLibElem* owner, const char* plug, const std::vector<std::pair<Sock*, std::string>>& cores) {
        std::vector<Sock*> right;
        std::vector<std::string> names;
        for (const auto& [s, name] : cores) {
            right.push_back(s);
            names.push_back(name);
        }
        return ::Cable(model, {Terminal(owner, plug)}, right, names);
    }

    // An S-150-24 supply on a 220 V line of its own; `SwitchLine` turns the last one made on and
    // off, `line` (when given) receives it.
    CEDevicePowerS_150_24* Supply24V(CTestSource** line = nullptr) {
        auto* supply = Place<CEDevicePowerS_150_24>("S_150_24");
        m_line = ::Place<CTestSource>(model, "P", "220", "L1");
        Connect(m_line->out, Terminal(supply, "L"));
        Connect(Source("N", "0"), Terminal(supply, "N"));
        if (line) *line = m_line;
        return supply;
    }
    void SwitchLine(bool on) {
        if (m_line) m_line->supplyOn = on ? 1 : 0;
    }
    void Evaluate() { Update(0); }
    double Read(CLibElem* e, const char* name) { return Terminal(e, name)->GetRatedValue(); }

    std::unique_ptr<CControllerWindowDouble> windows[CLabControllerWindow::kFamilyCount];

private:
    bool m_factories[CLabControllerWindow::kFamilyCount] = {};
    CTestSource* m_line = nullptr;
    int m_placed = 0;
};
