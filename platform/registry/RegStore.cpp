/*
 * Keeps registry-style keys and values in a JSON file shaped {"keys": {full key path: {value name:
 * value}}}. Each key path, such as "HKEY_CURRENT_USER\a\b", is one flat entry. Every operation
 * loads and validates the whole file, changes the object in memory and writes it all back. A file
 * that fails validation gives BadDatabase and is never rewritten. Key and value names match
 * regardless of case but keep their stored spelling. defaultStore() holds one function-static
 * store and points it at a new file whenever setDefaultStoreFile() has changed the wanted path.
 */
#include "platform/registry/RegStore.h"

#include "platform/text/FileAccess.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtEndian>

#include <cstring>

#include <optional>

namespace platform::registry {

namespace {
const QString KeysField = QStringLiteral("keys");
const QString TypeField = QStringLiteral("type");
const QString TextField = QStringLiteral("text");
const QString NumberField = QStringLiteral("number");
const QString BytesField = QStringLiteral("bytes");
// Far more than the few values the programs keep.
constexpr qint64 StoreLimit = 4 * 1024 * 1024;

// Any other root number has no name, and every operation answers it with InvalidHandle.
std::optional<QString> rootName(quint32 root)
{
    switch (root) {
    case Root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Root::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Root::Users:
        return QStringLiteral("HKEY_USERS");
    default:
        return std::nullopt;
    }
}

// Every key path down from the root: "R", "R\a", "R\a\b".
QStringList keyChain(const QString &root, const QString &subKey)
{
    QStringList chain{root};
    QString path = root;
    // Empty parts are skipped, so "a\\b\" and "a\b" give the same chain.
    for (const QString &part : subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('\\') + part;
        chain.append(path);
    }
    return chain;
}

// The stored spelling of a key or value name, found without regard to case.
std::optional<QString> findName(const QJsonObject &object, const QString &name)
{
    // The exact spelling is tried first. Otherwise the first case-insensitive match in the
    // object's key order wins.
    if (object.contains(name))
        return name;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return std::nullopt;
}

QJsonObject toJson(const RegValue &value)
{
    QJsonObject json{{TypeField, qint64(value.type)}};
    const bool stringType = value.type == Type::String || value.type == Type::ExpandString;
    // Text is used only when the data ends in one NUL and has no other. "ab\0" is stored as text
    // "ab", while "ab" or "a\0b\0" falls back to base64 bytes.
    if (stringType && value.data.endsWith('\0') && !value.data.chopped(1).contains('\0')) {
        json.insert(TextField, text::decode(value.data.chopped(1)));
    } else if (value.type == Type::Dword && value.data.size() == 4) {
        qint32 n = 0;
        // memcpy avoids an unaligned read, and the bytes are then read as little-endian to give
        // the stored number.
        memcpy(&n, value.data.constData(), 4);
        json.insert(NumberField, qint64(qFromLittleEndian(n)));
    } else {
        json.insert(BytesField, QString::fromLatin1(value.data.toBase64()));
    }
    return json;
}

RegValue fromJson(const QJsonObject &json)
{
    RegValue value;
    value.type = quint32(json.value(TypeField).toInteger());
    if (json.contains(TextField)) {
        // The NUL that toJson() removed is put back, so a string round-trips byte for byte.
        value.data = text::encode(json.value(TextField).toString()) + '\0';
    } else if (json.contains(NumberField)) {
        // A number outside 32 bits is cut down to qint32 before being stored little-endian.
        const qint32 n = qToLittleEndian(qint32(json.value(NumberField).toInteger()));
        value.data = QByteArray(reinterpret_cast<const char *>(&n), 4);
    } else {
        value.data = QByteArray::fromBase64(json.value(BytesField).toString().toLatin1());
    }
    return value;
}

// A value as toJson() writes it: its type and exactly one of the three
// forms of its data.
bool isStoredValue(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject json = value.toObject();
    // Exactly two fields: the type plus one data field. A second field with any other name fails
    // the final bytes check.
    if (json.size() != 2 || !json.value(TypeField).isDouble())
        return false;
    const double type = json.value(TypeField).toDouble();
    // The type must be a whole number from 0 to 2^32-1, so 1.5 or -1 makes the whole store
    // unreadable.
    if (type < 0 || type > 0xFFFFFFFFu || type != qint64(type))
        return false;
    if (json.contains(TextField))
        return json.value(TextField).isString();
    if (json.contains(NumberField))
        return json.value(NumberField).isDouble();
    return json.value(BytesField).isString();
}

// The store as save() writes it: {"keys": {key: {name: value}}}. An empty
// object is an empty store. Anything else is another program's file or a
// damaged one, and rewriting it would lose what it holds.
std::optional<QJsonObject> storedKeys(const QJsonObject &document)
{
    // An empty document, as written by nothing yet, loads as an empty store.
    if (document.isEmpty())
        return QJsonObject{};
    if (document.size() != 1 || !document.value(KeysField).isObject())
        return std::nullopt;
    const QJsonObject keys = document.value(KeysField).toObject();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (!key.value().isObject())
            return std::nullopt;
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (!isStoredValue(value.value()))
                return std::nullopt;
        }
    }
    return keys;
}

// An empty setting means defaultStore() uses defaultFile().
QString &defaultFileSetting()
{
    static QString file;
    return file;
}
} // namespace

RegStore::RegStore(QString file)
    : m_file(std::move(file))
{}

QString RegStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/exampad/registry.json");
}

RegStore::Loaded RegStore::load() const
{
    const QFileInfo info(m_file);
    // A missing file is an empty store. A dangling symlink still goes on to the read, which fails,
    // so its target is not replaced.
    if (!info.exists() && !info.isSymLink())
        return {};
    // Only a regular file is read: a FIFO in its place would block forever.
    const text::BytesRead read = text::readBytes(m_file, {{}, StoreLimit});
    if (!read.ok)
        return {Error::BadDatabase, {}};
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(read.bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return {Error::BadDatabase, {}};
    const std::optional<QJsonObject> keys = storedKeys(doc.object());
    if (!keys)
        return {Error::BadDatabase, {}};
    return {Error::Success, *keys};
}

qint32 RegStore::save(const QJsonObject &keys)
{
    // Creates any missing parent directories. The whole store is written each time, not only the
    // changed key.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    const QByteArray bytes = QJsonDocument(QJsonObject{{KeysField, keys}}).toJson();
    return text::writeBytes(m_file, bytes).ok ? Error::Success : Error::CannotWrite;
}

qint32 RegStore::openKey(quint32 root, const QString &subKey) const
{
    const auto rootKey = rootName(root);
    if (!rootKey)
        return Error::InvalidHandle;
    const Loaded loaded = load();
    if (loaded.error != Error::Success)
        return loaded.error;
    const QStringList chain = keyChain(*rootKey, subKey);
    // The root on its own always opens, even in an empty store.
    if (chain.size() == 1)
        return Error::Success;
    // Only the full path is looked up; a key's ancestors are not required to exist.
    return findName(loaded.keys, chain.last()) ? Error::Success : Error::FileNotFound;
}

qint32 RegStore::createKey(quint32 root, const QString &subKey)
{
    const auto rootKey = rootName(root);
    if (!rootKey)
        return Error::InvalidHandle;
    Loaded loaded = load();
    if (loaded.error != Error::Success)
        return loaded.error; // never overwrite a store we could not read
    bool changed = false;
    // mid(1) skips the root. Every missing ancestor is added too, so "a\b" on an empty store adds
    // "R\a" and "R\a\b".
    for (const QString &key : keyChain(*rootKey, subKey).mid(1)) {
        if (!findName(loaded.keys, key)) {
            loaded.keys.insert(key, QJsonObject{});
            changed = true;
        }
    }
    // Nothing is written when every key already existed.
    return changed ? save(loaded.keys) : Error::Success;
}

ReadResult RegStore::queryValue(quint32 root, const QString &subKey, const QString &name) const
{
    const auto rootKey = rootName(root);
    if (!rootKey)
        return {Error::InvalidHandle, {}};
    const Loaded loaded = load();
    if (loaded.error != Error::Success)
        return {loaded.error, {}};
    // For the root itself, the root's name is looked up like any key, and finds something only
    // once setValue() has stored values there.
    const auto key = findName(loaded.keys, keyChain(*rootKey, subKey).last());
    if (!key)
        return {Error::FileNotFound, {}};
    const QJsonObject values = loaded.keys.value(*key).toObject();
    const auto valueName = findName(values, name);
    if (!valueName)
        return {Error::FileNotFound, {}};
    return {Error::Success, fromJson(values.value(*valueName).toObject())};
}

qint32 RegStore::setValue(quint32 root, const QString &subKey, const QString &name, const RegValue &value)
{
    const auto rootKey = rootName(root);
    if (!rootKey)
        return Error::InvalidHandle;
    Loaded loaded = load();
    if (loaded.error != Error::Success)
        return loaded.error;
    const QString wanted = keyChain(*rootKey, subKey).last();
    const auto key = findName(loaded.keys, wanted);
    // Only the root may be given values without createKey() first; any other missing key is
    // FileNotFound.
    if (!key && wanted != *rootKey)
        return Error::FileNotFound;
    const QString keyName = key.value_or(wanted);
    QJsonObject values = loaded.keys.value(keyName).toObject();
    // An existing value name keeps its stored spelling, and only its content is replaced.
    values.insert(findName(values, name).value_or(name), toJson(value));
    loaded.keys.insert(keyName, values);
    return save(loaded.keys);
}

RegStore &defaultStore()
{
    static RegStore store(RegStore::defaultFile());
    // The wanted path is worked out on every call, so a changed setting or config location takes
    // effect at the next use.
    const QString &wanted = defaultFileSetting().isEmpty() ? RegStore::defaultFile() : defaultFileSetting();
    if (store.file() != wanted)
        store = RegStore(wanted);
    return store;
}

void setDefaultStoreFile(const QString &file)
{
    defaultFileSetting() = file;
}

} // namespace platform::registry
