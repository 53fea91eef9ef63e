#include "data/generator/Staging.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// datagen <sources-folder> <program-folder>: run by the build to stage the
// sample installation. Pictures need fonts, so a GUI application (offscreen
// is enough) must exist.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: datagen <sources-folder> <program-folder>\n");
        return 2;
    }
    const datagen::StageResult result = datagen::stageInstall(arguments.at(1), arguments.at(2));
    for (const QString &error : result.errors)
        std::fprintf(stderr, "datagen: %s\n", error.toLocal8Bit().constData());
    return result.ok() ? 0 : 1;
}
