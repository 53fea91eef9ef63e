/*
 * Runs a copy of /bin/sleep for at most 600 seconds under a name made unique by six characters of
 * a random UUID, and kills it when the object goes.
 */
#include "testing/UniqueProcess.h"

#include <QFile>
#include <QUuid>

UniqueProcess::UniqueProcess(const QString &prefix)
    : m_name(prefix + QUuid::createUuid().toString(QUuid::Id128).left(6))
{}

UniqueProcess::~UniqueProcess()
{
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished();
    }
}

bool UniqueProcess::start()
{
    const QString program = this->program();
    // QFile::copy does not overwrite, so start fails if that copy already exists.
    if (!QFile::copy(QStringLiteral("/bin/sleep"), program))
        return false;
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_child.start(program, {QStringLiteral("600")});
    return m_child.waitForStarted();
}

bool UniqueProcess::runsStill() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_child.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // The state letter follows the last ')' and a space, since the name in parentheses may hold
    // spaces; Z and X count as stopped.
    return close > 0 && line.at(close + 2) != 'Z' && line.at(close + 2) != 'X';
}
