#pragma once
// The HNC-21T's list of parameter backups as the parameter-load page shows it: read from
// "hnc21mt/HNC21T/backfile.ini"; a backup made at the screen is an entry in memory only.
#include <string>
#include <vector>

struct tag_hncbackfile {
    std::string name;
    int size = 0;
    std::string data;  // the date, as text
    std::string path;  // empty for a backup made at the screen
};

class CHncBackupList {
public:
    static constexpr int kBackupSize = 19456;
    // A count beyond this is not a list but a damaged file.
    static constexpr int kMaxEntries = 10000;

    static std::string DefaultPath();

    // Empties the list, then one entry per FILE section up to NUM; an unreadable file leaves it empty.
    void Load(const std::string& path);
    // 1 when the typed name (trailing blanks cut) was added with ".BAP", size 19456 and `today`.
    int AddFromInput(const std::string& typed, const std::string& today);
    int Add(const std::string& path, const std::string& name, const std::string& date, int size);
    bool Save(const std::string& path) const;

    const std::vector<tag_hncbackfile>& Entries() const { return m_entries; }

private:
    bool HasName(const std::string& name) const;

    std::vector<tag_hncbackfile> m_entries;
};

// Today as "%Y-%m-%d" in local time.
std::string HncTodayText();
