/*
 * Turns the start page named in the current user's browser settings into the address Home opens.
 * The registry value is read, then trimmed and parsed, and the pages folder's blank page is used
 * when the value gives nothing usable.
 */
#include "browsim/HomePage.h"

#include "browsim/Navigation.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace browsim {

namespace reg = platform::registry;

QString readStartPageSetting(const reg::RegStore &store)
{
    const reg::ReadResult read = store.queryValue(reg::Root::CurrentUser, QString::fromLatin1(BrowserSettingsKey),
                                                  QString::fromLatin1(StartPageValue));
    // A failed read, a missing value or any type other than the two string types all give an empty
    // setting.
    if (read.error != reg::Error::Success ||
        (read.value.type != reg::Type::String && read.value.type != reg::Type::ExpandString))
        return {};
    const QByteArray &bytes = read.value.data;
    // The text stops at the first NUL, so a stored terminator and anything after it are dropped
    // before decoding.
    const qsizetype nul = bytes.indexOf('\0');
    return platform::text::decode(nul < 0 ? bytes : bytes.left(nul));
}

QUrl homePageUrl(const QString &startPageSetting, const ExamState &state)
{
    const QString setting = platform::vb::trim(startPageSetting);
    if (!setting.isEmpty()) {
        const QUrl url = QUrl::fromUserInput(setting);
        if (url.isValid())
            return url;
    }
    return QUrl::fromLocalFile(state.PageDir + QString::fromLatin1(BlankPage));
}

} // namespace browsim
