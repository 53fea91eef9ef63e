#include "data/generator/BrowserPictures.h"
#include "data/generator/Staging.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// datagen <sources-folder> <program-folder> [<office-documents-folder>]: run
// by the build to stage the sample installation. Pictures need fonts, so a
// GUI application (offscreen is enough) must exist. The third folder holds
// the work documents LibreOffice made; the build leaves it out when it found
// no LibreOffice.
// datagen --browser-pictures <folder>: the browser window's pictures, which
// the build compiles into browsim.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--browser-pictures")) {
        const QStringList errors = datagen::writeBrowserPictures(arguments.at(2));
        for (const QString &error : errors)
            std::fprintf(stderr, "datagen: %s\n", error.toLocal8Bit().constData());
        return errors.isEmpty() ? 0 : 1;
    }
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: datagen <sources-folder> <program-folder> [<office-documents-folder>]\n"
                             "       datagen --browser-pictures <folder>\n");
        return 2;
    }
    const QString officeDocuments = arguments.value(3);
    if (officeDocuments.isEmpty())
        std::fprintf(stderr, "datagen: the Word, Excel and PowerPoint work documents are not staged: "
                             "LibreOffice (soffice) was not found when the build was configured\n");
    const datagen::StageResult result = datagen::stageInstall(arguments.at(1), arguments.at(2), officeDocuments);
    for (const QString &error : result.errors)
        std::fprintf(stderr, "datagen: %s\n", error.toLocal8Bit().constData());
    return result.ok() ? 0 : 1;
}
