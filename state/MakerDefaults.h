#pragma once
// The maker's own company, web and support addresses: the defaults of "general.ini" in both programs.
namespace kt {
inline constexpr const char* kMakerCompany = "KorvelSoft Technology Co., Ltd.";
inline constexpr const char* kMakerCompanyChineseUtf8 = "科沃软件技术有限公司";
inline constexpr const char* kMakerHttp = "http://www.korvelsoft.com";
inline constexpr const char* kMakerSupport = "support@korvelsoft.com";
}  // namespace kt
