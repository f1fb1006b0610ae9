#pragma once
// The file behind CRegistry: keys by full path (compared without regard to case), each with its
// values in order. A store object holds the file locked from construction to destruction (shared
// for reading, exclusive for writing).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumo {

class RegistryStore {
public:
    struct Value {
        std::string name;
        std::uint32_t type = 0;
        std::string data;  // strings without their NUL
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
        Value* Find(const std::string& name);
    };
    enum class Status { Ok, NoFolder, Damaged, CannotRead };

    explicit RegistryStore(bool forWriting);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    Status GetStatus() const { return m_status; }
    bool Ok() const { return m_status == Status::Ok; }

    // nullptr when the key does not exist. A root ("HKEY_CURRENT_USER") always exists.
    Key* Find(const std::string& path);
    // Creates the key and every key above it.
    Key& Create(const std::string& path);
    void Remove(const std::string& path);
    int SubKeyCount(const std::string& path) const;
    // Writes the store beside the file and renames it over it.
    bool Save();

    // Parses and prints the text form; Parse gives false (and keeps nothing) for damaged text.
    bool Parse(const std::string& text);
    std::string Print() const;

    static std::string StorePath();

private:
    static std::string Fold(const std::string& path);
    std::map<std::string, Key> m_keys;
    Status m_status = Status::Ok;
    std::string m_path;
    int m_lockFd = -1;
};

}  // namespace lumo
