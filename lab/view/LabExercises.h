#pragma once
// The lab's prepared exercises: each one a lab template that replaces the lab and a guide page
// for the main window's side pane. Six families (experiments of the SINUMERIK 802C, FANUC 0i
// Mate MC and TC, general and HNC-21T labs, and the SINUMERIK 802C fault exercises), each a tool
// bar of the main window whose buttons send the commands of the table. The welcome page starts
// labs through PlanWelcomeStart.
#include <string>
#include <vector>

struct tag_LabExercise {
    int command;               // 0: none (only the welcome page of the alternative edition loads it)
    int number;                // the exercise number the frame remembers; 0: none
    const char* folder;        // folder of templates and pages
    const char* templateTopic;
    const char* pageTopic;
    const char* section;       // language section and key of the title
    const char* key;
    int background;            // 0 experiment, 1 fault exercise
    // The lab kind that selects the variant, its folder and template file name (-1: none).
    int variantKind = -1;
    const char* variantFolder = nullptr;
    const char* variantTemplate = nullptr;
    // Every exercise of the family shows this page (empty: its own page).
    const char* sharedPage = "";
};

// What loading an exercise takes: the paths formatted for the program and language folders.
struct tag_ExerciseLoad {
    std::string templatePath;
    std::string pagePath;
    // The place of the exercise in a page that its family shares (empty: the page's top).
    std::string pageAnchor;
    std::string section;
    std::string key;
    int background = 0;
};

// What a welcome item asks of the lab frame.
struct tag_WelcomeStart {
    enum Kind { None, Lab, Exercise };
    Kind kind = None;
    // Lab: the lab kind, the fault lab or not, the key of the title's second part.
    int labKind = -1;
    bool fault = false;
    const char* titleKey = "";
    // Exercise: the row to load and whether its command runs (which remembers its number).
    const tag_LabExercise* exercise = nullptr;
    bool asCommand = false;
    bool operator==(const tag_WelcomeStart&) const = default;
};

class CLabExercises {
public:
    static const std::vector<tag_LabExercise>& Table();
    // The row of a command, or null.
    static const tag_LabExercise* FindByCommand(int command);
    // The first row of a family (by its title section) with the template topic, or null.
    static const tag_LabExercise* FindByTopic(const std::string& section, const std::string& templateTopic);
    // The paths of a row for the lab kind, the program folder and the current language's folder.
    static tag_ExerciseLoad Resolve(const tag_LabExercise& row, int labKind, const std::string& programFolder,
                                    const std::string& languageFolder);
    // A welcome item in branding mode 0 (the standard items) or 1 (the alternative items).
    static tag_WelcomeStart PlanWelcomeStart(int brandingMode, int item);
    // The web exam's experiment page (always in the Chinese folder).
    static std::string WebExamPage(const std::string& programFolder);
};
