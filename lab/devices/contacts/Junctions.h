#pragma once
// Terminal blocks: passive strips that join groups of terminals. L1 and S1 join the terminals
// whose names share the group number before the first "." (1.1 with 1.2); UK 35 N joins all of
// its terminals. Each terminal's partner is the first other terminal of its group, so a group of
// more than two reaches its third terminal only from the first. A block that does not work joins
// nothing (it still names partners).
#include "lab/devices/contacts/ContactElem.h"

#include <string>

// Terminals joined by their group while the device works (junctions, the reactor's windings).
class CEDeviceGroupJoint : public CContactElem {
public:
    // The group (-1 none; -1 too while not working) and whether the device works.
    int GetContactGroup(Sock* socket, int& index) override;
    // Same group, and a group at all.
    int AreSocketsJoined(Sock* a, Sock* b) override;
};

class CEDeviceJunction : public CEDeviceGroupJoint {
public:
    const char* GetRuntimeClass() const override { return m_className; }
    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override {}
    const char* GetParamText() const override { return m_param; }

protected:
    CEDeviceJunction(const char* className, const char* param) : m_className(className), m_param(param) { m_passive = 1; }

private:
    const char* m_className;
    const char* m_param;
};

// L1 and S1: groups by the number before the first ".".
class CEDeviceJunctionNumbered : public CEDeviceJunction {
protected:
    using CEDeviceJunction::CEDeviceJunction;

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
};

class CEDeviceJunctionL1 final : public CEDeviceJunctionNumbered {
public:
    CEDeviceJunctionL1() : CEDeviceJunctionNumbered("CEDeviceJunctionL1", "JunctionL1") {}
};

class CEDeviceJunctionS1 final : public CEDeviceJunctionNumbered {
public:
    CEDeviceJunctionS1() : CEDeviceJunctionNumbered("CEDeviceJunctionS1", "JunctionS1") {}
};

// UK 35 N: one group of every terminal.
class CEDeviceJunctionUK_35N final : public CEDeviceJunction {
public:
    CEDeviceJunctionUK_35N() : CEDeviceJunction("CEDeviceJunctionUK_35N", "JunctionUK_35N") {}

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override { return 0; }
};
