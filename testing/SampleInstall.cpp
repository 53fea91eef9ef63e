/*
 * Stages the sample installation into an app folder inside a temporary folder and keeps any
 * staging errors; use() points the program's global folders at it.
 */
#include "testing/SampleInstall.h"

#include "data/generator/Staging.h"
#include "exampad/shared/GlobalState.h"

SampleInstall::SampleInstall(const QString &sources, const QString &officeDocuments)
{
    const datagen::StageResult staged = datagen::stageInstall(sources, programFolder(), officeDocuments);
    if (!staged.ok())
        m_error = staged.errors.join(QLatin1Char('\n'));
    // Set even when staging failed, so ok() must be checked before use().
    m_dataPath = programFolder() + QLatin1Char('/') + datagen::dataFolderName(sources) + QLatin1Char('/');
}

QString SampleInstall::programFolder() const
{
    return m_root.file(QStringLiteral("app"));
}

QString SampleInstall::dataPath() const
{
    return m_dataPath;
}

void SampleInstall::use() const
{
    exampad::ProgramFolder = programFolder();
    exampad::DataPath = m_dataPath;
}
