// LINK: server_admin server_core
// The server's user register file, read whole, and the message record's archive form.
#include "server/admin/UserRegister.h"
#include "server/core/Archive.h"
#include "server/core/Msg.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CUserList users;
    std::string why;
    if (ParseUserFile(bytes, users, why)) {
        std::string again;
        for (const auto& user : users) user->Write(again);
    }
    CArchive archive(bytes);
    CMsg msg;
    if (msg.Serialize(archive)) {
        CArchive store;
        msg.Serialize(store);
    }
    return 0;
}
