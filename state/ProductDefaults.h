#pragma once
// The maker's own product settings, used unless "general.ini" names others, and by the libraries
// that show them without reading it.
namespace kt_product {
inline constexpr const char* kCompany = "KorvelSoft Technology Co., Ltd.";
inline constexpr const char* kCompanyChineseUtf8 = "科沃软件技术有限公司";
inline constexpr const char* kHttp = "http://www.korvelsoft.com";
inline constexpr const char* kSupport = "support@korvelsoft.com";
}  // namespace kt_product
