#pragma once
// What the devices with contacts share (contactors, relays, buttons, junctions): the partner,
// group and contact pair of each terminal follow from the terminal names by the class's rules.
// They are worked out once, when the device has its terminals (the factory's Simulate, or the
// first question after the terminal list changed), not in every pass of an evaluation.
#include "lab/core/LibElem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CEDeviceLinkSocket;

namespace contact_devices {

using Sock = CEDeviceLinkSocket;

// Whole terminal and source names: ASCII case ignored.
bool SameName(const std::string& a, const std::string& b);
// `name` starts with `prefix`, case ignored.
bool StartsWithName(const std::string& name, const std::string& prefix);
// Contained texts and characters at a place: exact.
inline bool Has(const std::string& name, const char* text) { return name.find(text) != std::string::npos; }
inline bool Has(const std::string& name, char c) { return name.find(c) != std::string::npos; }
// The character at `i` (0 outside the name); the last one (0 for an empty name).
inline char At(const std::string& name, size_t i) { return i < name.size() ? name[i] : '\0'; }
inline char Last(const std::string& name) { return name.empty() ? '\0' : name.back(); }
// The digit at `i` as a number, -1 for no digit.
int DigitAt(const std::string& name, size_t i);
// The number before the first "." less one (1.2 is group 0); -1 for a name without ".".
int GroupBeforeDot(const std::string& name);
// The state index of a group number, -1 outside the contact states.
int ContactIndex(int group);
// The partner rules by the length of the name: for 3 characters the first other 3-character name
// with the same last character, for 4 the first other 4-character name that `same4` accepts;
// none for other lengths. `differentName`: a name equal to `t`'s (case ignored) is no other.
Sock* PartnerByLength(const CLibElem& e, const Sock* t, bool differentName,
                      const std::function<bool(const std::string&, const std::string&)>& same4);
// Four-character names with the same first and the same last two characters (13NO and 14NO).
bool SameFirstAndLastTwo(const std::string& a, const std::string& b);
// Over the element's terminals in terminal order: the first other one that passes the test, and
// the first two that pass it.
Sock* FirstOther(const CLibElem& e, const Sock* socket, const std::function<bool(const Sock&)>& test);
std::pair<Sock*, Sock*> FirstTwo(const CLibElem& e, const std::function<bool(const Sock&)>& test);

// A coil's level: a value lies in it when |x - centre| < tolerance.
struct Window {
    double centre, tolerance;
};
bool Inside(double x, const Window& w);
// A coil across a phase (or line) and the 0 V conductor: both ends carry a value, one of them
// 0 V, and the other's lies in one of the windows.
bool AcrossZeroVolts(double a, double b, const std::vector<Window>& windows);

}  // namespace contact_devices

class CContactElem : public CLibElem {
public:
    using Sock = CEDeviceLinkSocket;
    // The two terminals of a contact; none where one is missing.
    using Pair = std::pair<Sock*, Sock*>;

    void Simulate() override { Bind(); }
    // The partner bound for the terminal (none for a terminal of another element).
    Sock* GetPartnerSocket(Sock* socket) override;
    // The terminals bound for contact `index`; none for a contact the class has not.
    void GetContactPair(int index, Sock*& first, Sock*& second) override;
    // For a terminal and its partner: both contact states (GetContactGroup) equal, that state;
    // else 0.
    int AreSocketsJoined(Sock* a, Sock* b) override;
    // The base entries and, for a class that has one, its "PARAM" text.
    int WriteData(const std::string& section, CIniFile& file) override;

protected:

    // The class's rules, asked once per terminal or contact when the device binds.
    virtual Sock* PartnerOf(Sock* socket) { return nullptr; }
    virtual int GroupOf(const std::string& name) const { return -1; }
    virtual Pair PairOf(int index) { return {}; }
    virtual int GetPairCount() const { return 0; }
    // Terminals the class finds by name (coils, commons); bound before the rules are asked.
    virtual void BindNamed() {}
    // What the class writes under "PARAM" (stored labs carry these texts); null: nothing.
    virtual const char* GetParamText() const { return nullptr; }

    // Binds when the terminal list is not the one bound last.
    void Bind();
    // The group bound for the terminal (-1 none) and that group's state (0 for none and for a
    // group beyond the contact states).
    int BoundGroupState(Sock* socket, int& index);
    // BoundGroupState while the device works; no group and 0 while it does not.
    int WorkingGroupState(Sock* socket, int& index);
    int StateOf(int group) const;
    // One contact for every two terminals (the relays whose terminal list sets their contacts).
    int HalfTheTerminals() const { return std::min(GetSocketCount() / 2, kContactCount); }
    // Contacts 0 .. count - 1, in that order, with their states to the propagation.
    void ConnectContacts(int count);
    void ConnectContact(int index);

    // Rule helpers over the element's own terminals.
    Sock* FirstOther(const Sock* socket, const std::function<bool(const Sock&)>& test) const {
        return contact_devices::FirstOther(*this, socket, test);
    }
    Pair FirstTwo(const std::function<bool(const Sock&)>& test) const { return contact_devices::FirstTwo(*this, test); }
    // The first terminal of another name (case ignored) that begins with the name's text up to
    // and including its first "."; none for a name without ".".
    Sock* PartnerBeforeDot(const Sock* socket) const;
    // The first terminal of the name (case ignored), or none.
    Sock* Named(const std::string& name) const { return FindSocketByNameNoCase(name); }
    // The other terminal of a coil bound as the two, none for a terminal not on it.
    static Sock* OtherCoilEnd(Sock* const (&coil)[2], const Sock* socket) {
        if (!socket || !coil[0] || !coil[1]) return nullptr;
        return socket == coil[0] ? coil[1] : socket == coil[1] ? coil[0] : nullptr;
    }

private:
    struct Bound {
        Sock* socket;
        Sock* partner;
        int group;
    };
    const Bound* Find(const Sock* socket);

    std::vector<Bound> m_bound;
    std::vector<Pair> m_pairs;
    int m_boundCount = -1;
};
