/*
 * Reads and writes registry values through the platform's default RegStore, and reports the online
 * state, always answering with an error code. Reading opens the key, queries the value and
 * converts its bytes by type. Writing creates the key, then encodes Value according to the numeric
 * ValueType. Text goes through platform::text encode and decode, and integers are stored
 * little-endian.
 */
#include "exampad/shared/RegistryHelpers.h"

#include "platform/net/ConnectedState.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QtEndian>

#include <cstring>
#include <optional>

namespace exampad {

namespace reg = platform::registry;

namespace {
// Plain string data longer than this, NUL included, is refused with MoreData; expand strings are
// not checked against it.
constexpr qsizetype StringBufferSize = 255;

// The text up to its first NUL, the whole text when it holds none.
QString textBeforeNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return platform::text::decode(nul < 0 ? bytes : bytes.left(nul));
}

// A variant as the old runtime's conversion to a 32-bit integer reads it:
// numbers rounded half to even, numeric text likewise, anything else refused.
std::optional<qint32> toLong(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0; // True is -1 in the data formats' runtime
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return platform::vb::cLng(value.toString());
    // Other variants are read as numbers, and one Qt cannot convert to a double is refused.
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? platform::vb::cLng(d) : std::nullopt;
    }
    }
}

// An empty result compares unequal to every type, so a non-numeric ValueType writes nothing.
std::optional<double> typeNumber(const QVariant &type)
{
    bool ok = false;
    const double d = type.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// The Dword layout of n; Binary writes keep only a prefix of these four bytes.
QByteArray littleEndian(qint32 n)
{
    const qint32 le = qToLittleEndian(n);
    return QByteArray(reinterpret_cast<const char *>(&le), 4);
}
} // namespace

qint32 RegReadValue(qint32 hKey, const QString &SubKey, const QString &ValueName, QVariant &Value)
{
    reg::RegStore &store = reg::defaultStore();
    const quint32 root = quint32(hKey);
    if (const qint32 opened = store.openKey(root, SubKey); opened != reg::Error::Success)
        return opened;
    const reg::ReadResult read = store.queryValue(root, SubKey, ValueName);
    if (read.error != reg::Error::Success)
        return read.error;
    const QByteArray &data = read.value.data;
    switch (read.value.type) {
    case reg::Type::String:
        if (data.size() > StringBufferSize)
            return reg::Error::MoreData;
        Value = textBeforeNul(data);
        return reg::Error::Success;
    case reg::Type::ExpandString:
        Value = textBeforeNul(data);
        return reg::Error::Success;
    case reg::Type::Binary:
    case reg::Type::Dword: {
        if (data.size() > 4)
            return reg::Error::MoreData;
        qint32 n = 0; // shorter data fills the low bytes of a zeroed integer
        std::memcpy(&n, data.constData(), size_t(data.size()));
        // Two bytes 0x34 0x12 read back as 0x1234.
        Value = qFromLittleEndian(n);
        return reg::Error::Success;
    }
    default:
        return reg::Error::Success;
    }
}

qint32 RegWriteValue(qint32 hKey, const QString &SubKey, const QString &ValueName, const QVariant &ValueType,
                     QVariant &Value, qint32 &cbData)
{
    reg::RegStore &store = reg::defaultStore();
    const quint32 root = quint32(hKey);
    if (const qint32 created = store.createKey(root, SubKey); created != reg::Error::Success)
        return created;

    const std::optional<double> type = typeNumber(ValueType);
    if (type == reg::Type::String || type == reg::Type::ExpandString) {
        // Text is stored with a terminating NUL counted in cbData, so "ab" gives 3.
        const QByteArray data = platform::text::encode(Value.toString()) + '\0';
        cbData = qint32(data.size());
        return store.setValue(root, SubKey, ValueName, {quint32(*type), data});
    }
    if (type == reg::Type::Dword) {
        // cbData is set even when the value is then refused.
        cbData = 4;
        const auto n = toLong(Value);
        if (!n)
            return reg::Error::InvalidParameter;
        // Value takes the converted integer before the write, whether or not setValue succeeds.
        Value = *n;
        return store.setValue(root, SubKey, ValueName, {reg::Type::Dword, littleEndian(*n)});
    }
    if (type == reg::Type::Binary) {
        // Here cbData is input: how many low bytes to keep, so 2 with Value 0x12345678 writes 0x78
        // 0x56.
        if (cbData < 0 || cbData > 4)
            return reg::Error::InvalidParameter;
        const auto n = toLong(Value);
        if (!n)
            return reg::Error::InvalidParameter;
        Value = *n;
        return store.setValue(root, SubKey, ValueName, {reg::Type::Binary, littleEndian(*n).left(cbData)});
    }
    // Any other type writes nothing but reports success, although the key was created above.
    return reg::Error::Success;
}

bool IsNetOnline(qint32 &Flags, QString &ConnectionName)
{
    const platform::net::ConnectedState state = platform::net::queryConnectedState();
    Flags = qint32(state.flags);
    ConnectionName = state.name;
    return state.connected;
}

} // namespace exampad
