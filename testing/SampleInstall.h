#pragma once

#include "testing/TempFolder.h"

#include <QString>

// The sample installation the build stages, staged once for a test suite in
// a temporary folder: the program folder "app" with its data folder. A
// suite makes one in SetUpTestSuite, checks ok() in SetUp and points the
// program at it with use().
class SampleInstall
{
public:
    // Stages from the data sources `sources`; the office work documents too
    // when `officeDocuments` names the folder LibreOffice made them in.
    explicit SampleInstall(const QString &sources, const QString &officeDocuments = {});

    bool ok() const { return m_error.isEmpty(); }
    // Why the staging failed, one line a reason; empty when it did not.
    const QString &error() const { return m_error; }

    QString programFolder() const;
    // The data folder, ending in "/".
    QString dataPath() const;
    // Sets ProgramFolder and DataPath to the installation's.
    void use() const;

    // The temporary folder around "app", for the suite's other folders.
    const TempFolder &root() const { return m_root; }

private:
    TempFolder m_root;
    QString m_dataPath;
    QString m_error;
};
