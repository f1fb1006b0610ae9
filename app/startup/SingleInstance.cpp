/*
 * Holds a QLockFile as the mark of the running copy; the lock is released when the object is
 * destroyed, so it must live as long as the program.
 */
#include "app/startup/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

std::string CSingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return (folder + "/KTCNC Machine Simulation.lock").toStdString();
}

CSingleInstance::CSingleInstance(std::string path) : m_path(std::move(path)) {}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::AlreadyRunning() {
    // Asking again as the owner must not replace m_lock, which would release the lock.
    if (m_lock && m_lock->isLocked()) return false;
    m_lock = std::make_unique<QLockFile>(QString::fromStdString(m_path));
    // A copy that crashed leaves its lock behind; QLockFile finds its process gone and takes it over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return false;
    // Other errors, such as a folder without write permission, give false: the program may start,
    // but IsOwner stays false.
    return m_lock->error() == QLockFile::LockFailedError;
}

bool CSingleInstance::IsOwner() const { return m_lock && m_lock->isLocked(); }
