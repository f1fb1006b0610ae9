#pragma once
// The one-copy rule of the program: the first copy holds a lock file for as long as it runs; a
// later copy finds it held. Whether a second copy may still run is the caller's setting.
#include <memory>
#include <string>

class QLockFile;

class CSingleInstance {
public:
    // The lock of the user's session: "KTCNC Machine Simulation.lock" in the runtime folder (the
    // temporary folder when there is none).
    static std::string DefaultLockPath();

    explicit CSingleInstance(std::string path = DefaultLockPath());
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock when it is free. True when another running copy already holds it; a lock left
    // by a copy that died is taken over.
    bool AlreadyRunning();
    bool IsOwner() const;

private:
    std::string m_path;
    std::unique_ptr<QLockFile> m_lock;
};
