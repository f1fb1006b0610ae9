#pragma once
// Shared helpers of the parameter table tests.
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/devices/params/ConverterParamTable.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <string>

inline std::string Gbk(const char* utf8) { return kt::Utf8ToCp936(utf8); }

inline ConverterParamTable Group(int count) {
    ConverterParamTable t;
    t.InitDescriptors(count);
    return t;
}

inline const ConverterParam& Param(const ConverterParamTable& t, int index) { return *t.FindParam(index); }

// The English main language file, from which the tables read their messages.
class LanguageTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    static void TearDownTestSuite() { g_LangMain.Reset(); }
};
