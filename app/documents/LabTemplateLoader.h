#pragma once
// The wiring-lab view's template load for File Open (.ltl lab templates, .ftl fault templates):
// loads the file into the lab model, clears the selection and repaints; 1 on success. The lab
// view installs it while it exists; without it File Open leaves such files alone.
#include <functional>
#include <string>

using LabTemplateLoader = std::function<int(const std::string& path)>;
void SetLabTemplateLoader(LabTemplateLoader loader);
// Null when there is no lab view.
const LabTemplateLoader& GetLabTemplateLoader();
