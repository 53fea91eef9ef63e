#include "data/mailgen/MailPictures.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {
int report(const datagen::StageResult &result)
{
    for (const QString &error : result.errors)
        std::fprintf(stderr, "mailartgen: %s\n", error.toLocal8Bit().constData());
    return result.ok() ? 0 : 1;
}
int writeIcon(const QString &path)
{
    if (mailart::windowIcon().save(path, "png"))
        return 0;
    std::fprintf(stderr, "mailartgen: %s cannot be written\n", path.toLocal8Bit().constData());
    return 1;
}
} // namespace

// mailartgen <menu-texts> <servdata-folder> [--overlay <folder>] [--icon <png>]:
// run by the build to draw the mail client's pictures. With --overlay it
// also writes review copies with every hotspot outlined; with --icon it
// writes the main window's icon for the program to compile in, which
// "mailartgen --icon <png>" does alone.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    QString overlays;
    QString icon;
    for (const QString &option : {QStringLiteral("--overlay"), QStringLiteral("--icon")}) {
        const qsizetype at = arguments.indexOf(option);
        if (at < 0)
            continue;
        if (at + 1 >= arguments.size()) {
            std::fprintf(stderr, "mailartgen: %s needs a path\n", option.toLocal8Bit().constData());
            return 2;
        }
        (option == QLatin1String("--overlay") ? overlays : icon) = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (arguments.isEmpty() && !icon.isEmpty() && overlays.isEmpty())
        return writeIcon(icon);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: mailartgen <menu-texts> <servdata-folder> [--overlay <folder>] [--icon <png>]\n");
        return 2;
    }
    QStringList errors;
    const mailart::MenuLabels labels = mailart::MenuLabels::load(arguments.at(0), &errors);
    if (!errors.isEmpty()) {
        for (const QString &error : errors)
            std::fprintf(stderr, "mailartgen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    int status = report(mailart::stageMailPictures(arguments.at(1), labels));
    if (!overlays.isEmpty())
        status |= report(mailart::writeOverlays(overlays, labels));
    if (!icon.isEmpty())
        status |= writeIcon(icon);
    return status;
}
