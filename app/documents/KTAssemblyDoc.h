#pragma once
// The assembly lab's document: the lab's document on the model "screw", whose library files the
// global settings read when the document is made.
#include "assembly/AssemblyDoc.h"
#include "common/GlobalInfor.h"

class CKTAssemblyDoc : public CAssemblyDoc {
public:
    static constexpr const char* kModelName = "screw";

    CKTAssemblyDoc() {
        if (g_pGlobalInfor) g_pGlobalInfor->LoadModelCatalogue(kModelName);
    }
};
