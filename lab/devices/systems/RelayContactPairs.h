#pragma once
// Changeover relays whose contacts are named "Q<k>.C", "Q<k>.NO" and "Q<k>.NC" (k one digit),
// with their states in a contact-state array: entry 2k the NO contact (C to NO), 2k + 1 the NC
// contact (C to NC), 1 closed. The relay boards of the SINUMERIK labs share these rules.
#include "lab/core/LibElem.h"

namespace relay_contacts {

// The terminal a relay terminal is switched to: a common goes to NO while the NO contact is
// closed, else to NC; NO and NC go to the common. Null for another name.
CEDeviceLinkSocket* Partner(const CLibElem& relay, const CEDeviceLinkSocket* socket, const int* states);
// The common and the NO (even group) or NC (odd group) terminal of group g, in terminal order.
void Pair(const CLibElem& relay, int group, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second);
// Whether the contact between the two terminals is closed; NO and NC are never joined.
int Joined(const CEDeviceLinkSocket* a, const CEDeviceLinkSocket* b, const int* states);
// The relay number k of "Q<k>...", or -1.
int RelayOf(const std::string& name);

}  // namespace relay_contacts
