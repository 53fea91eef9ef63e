// The registry store's loader on any file: every key and value the file
// names is read through the program's helper, a value written is read back
// as written, and a store that cannot be read is never replaced.
#include "exampad/shared/RegistryHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "platform/registry/RegStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString CurrentUser = QStringLiteral("HKEY_CURRENT_USER");
constexpr int MostReads = 32;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytes(data, size);
    const QString file = fuzzing::writeScratch(QStringLiteral("registry.json"), input);
    platform::registry::setDefaultStoreFile(file);

    // The names the file holds, found without the store, so the store is
    // asked about what is really there.
    const QJsonObject keys = QJsonDocument::fromJson(input).object().value(QStringLiteral("keys")).toObject();
    int reads = 0;
    QString firstSubKey;
    for (auto key = keys.begin(); key != keys.end() && reads < MostReads; ++key) {
        if (!key.key().startsWith(CurrentUser + QLatin1Char('\\')))
            continue;
        const QString subKey = key.key().mid(CurrentUser.size() + 1);
        if (firstSubKey.isEmpty())
            firstSubKey = subKey;
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end() && reads < MostReads; ++value, ++reads) {
            QVariant read;
            exampad::RegReadValue(exampad::HKEY_CURRENT_USER, subKey, value.key(), read);
        }
    }

    // A text and a number written where the file already has keys.
    const QString subKey = firstSubKey.isEmpty() ? QStringLiteral("Software\\Fuzz") : firstSubKey;
    QVariant text = QStringLiteral("写入的值");
    qint32 bytes = 0;
    const qint32 written =
        exampad::RegWriteValue(exampad::HKEY_CURRENT_USER, subKey, QStringLiteral("FuzzText"), 1, text, bytes);
    if (written == platform::registry::Error::Success) {
        QVariant back;
        fuzzing::require(exampad::RegReadValue(exampad::HKEY_CURRENT_USER, subKey, QStringLiteral("FuzzText"), back) ==
                                 0 &&
                             back == text,
                         "a written text reads back");
    } else {
        fuzzing::require(fileBytes(file) == input, "a store that cannot be written to stays as it was");
    }
    QVariant number = 7;
    bytes = 0;
    exampad::RegWriteValue(exampad::HKEY_CURRENT_USER, subKey, QStringLiteral("FuzzNumber"), 4, number, bytes);
    return 0;
}
