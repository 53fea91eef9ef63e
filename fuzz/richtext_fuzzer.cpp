// The rich-text converter on any text: it reads into a document without
// fault, and a text escaped for it shows exactly as typed.
#include "fuzz/FuzzSupport.h"
#include "platform/richtext/RichText.h"
#include "platform/text/TextFile.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::silenceMessages();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The document needs fonts, and fonts need the application.
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = platform::text::decode(fuzzing::bytes(data, size));
    QTextDocument document;
    platform::richtext::toDocument(input, document, {QStringLiteral("宋体")});

    // Plain text (no line ends: those are not text in the format) escaped
    // and wrapped as the windows write it.
    QString plain = input;
    plain.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QTextDocument escaped;
    const platform::richtext::ConvertResult result = platform::richtext::toDocument(
        QStringLiteral("{\\rtf1 ") + platform::richtext::escape(plain) + QStringLiteral("}"), escaped);
    fuzzing::require(result.ok, "an escaped text converts");
    // The document's own reading of the plain text is what "as typed" means
    // (it shows a paragraph separator as a line end, for one).
    QTextDocument typed;
    typed.setPlainText(plain);
    fuzzing::require(escaped.toPlainText() == typed.toPlainText(), "an escaped text shows as typed");
    return 0;
}
