// LINK: common platform
// The headers of uploaded fault files and of fault templates on arbitrary bytes: a header is
// refused or holds texts within the bound.
#include "lab/core/FaultFileLists.cpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tag_FaultFileHeaderFields header;
    if (ParseFaultFileHeader(bytes, header))
        for (const std::string* s : {&header.description, &header.templateName, &header.studentName, &header.unit})
            if (s->size() > size_t(kMaxFaultHeaderText)) std::abort();
    std::string remark;
    if (ParseFaultTemplateRemark(bytes, remark) && remark.size() > size_t(kMaxFaultHeaderText)) std::abort();
    return 0;
}
