#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Stands where the Windows registry would: a small typed store in one JSON
// file, keys and value names compared without regard to case, every change
// written atomically. Values keep the registry's types and raw sizes so that
// callers see the same results and error codes as on Windows.
namespace platform::registry {

namespace Error {
constexpr qint32 Success = 0;
constexpr qint32 FileNotFound = 2;
constexpr qint32 InvalidHandle = 6;
constexpr qint32 InvalidParameter = 87;
constexpr qint32 MoreData = 234;
// The store file exists but cannot be read, is not a regular file or is
// not a store: it is never overwritten.
constexpr qint32 BadDatabase = 1009;
constexpr qint32 CannotWrite = 1013;
} // namespace Error

namespace Root {
constexpr quint32 ClassesRoot = 0x80000000u;
constexpr quint32 CurrentUser = 0x80000001u;
constexpr quint32 LocalMachine = 0x80000002u;
constexpr quint32 Users = 0x80000003u;
} // namespace Root

namespace Type {
constexpr quint32 String = 1;
constexpr quint32 ExpandString = 2;
constexpr quint32 Binary = 3;
constexpr quint32 Dword = 4;
constexpr quint32 MultiString = 7;
} // namespace Type

struct RegValue
{
    quint32 type = 0;
    // The bytes as the registry holds them: code page 936 text with its NUL
    // for the string types, little-endian integers, raw bytes otherwise.
    QByteArray data;
};

struct ReadResult
{
    qint32 error = Error::FileNotFound;
    RegValue value;
};

class RegStore
{
public:
    explicit RegStore(QString file);

    // $XDG_CONFIG_HOME/exampad/registry.json
    static QString defaultFile();

    const QString &file() const { return m_file; }

    // Succeeds when the key exists (FileNotFound otherwise).
    qint32 openKey(quint32 root, const QString &subKey) const;
    // Creates the key and its parents when missing.
    qint32 createKey(quint32 root, const QString &subKey);
    ReadResult queryValue(quint32 root, const QString &subKey, const QString &name) const;
    // The key must exist (create it first), as with the system call.
    qint32 setValue(quint32 root, const QString &subKey, const QString &name, const RegValue &value);

private:
    struct Loaded
    {
        qint32 error = Error::Success;
        QJsonObject keys;
    };
    Loaded load() const;
    qint32 save(const QJsonObject &keys);

    QString m_file;
};

// The store that the program's registry helpers use; tests point it at a
// temporary file.
RegStore &defaultStore();
void setDefaultStoreFile(const QString &file);

} // namespace platform::registry
