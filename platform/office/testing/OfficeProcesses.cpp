#include "platform/office/testing/OfficeProcesses.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>

namespace platform::office::groups {

namespace {

// The state letter and the fields after it of a /proc stat file; comm may
// hold spaces and parentheses, so it ends at the last ")".
QList<QByteArray> statFields(const QString &path)
{
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// Calls `f` with the /proc folder and state of every process of the group;
// stops early when it answers false.
void forEachInGroup(pid_t group, const std::function<bool(const QString &folder, char state)> &f)
{
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = QStringLiteral("/proc/") + pid;
        const QList<QByteArray> fields = statFields(folder + QStringLiteral("/stat"));
        if (fields.size() < 3 || fields.at(2).toInt() != group || fields.at(0).isEmpty())
            continue;
        if (!f(folder, fields.at(0).at(0)))
            return;
    }
}

} // namespace

bool groupRuns(pid_t group)
{
    bool runs = false;
    forEachInGroup(group, [&](const QString &, char state) {
        runs = state != 'Z';
        return !runs;
    });
    return runs;
}

bool groupStopped(pid_t group)
{
    const auto allStopped = [group] {
        bool stopped = true;
        forEachInGroup(group, [&](const QString &folder, char) {
            const QString tasks = folder + QStringLiteral("/task/");
            for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QList<QByteArray> fields = statFields(tasks + task + QStringLiteral("/stat"));
                const char state = fields.isEmpty() || fields.at(0).isEmpty() ? 'X' : fields.at(0).at(0);
                if (state != 'T' && state != 't' && state != 'Z' && state != 'X')
                    stopped = false;
            }
            return stopped;
        });
        return stopped;
    };
    for (int i = 0; i < 1000; ++i) {
        if (allStopped())
            return true;
        QThread::msleep(5);
    }
    return false;
}

bool groupHasLoaded(pid_t group, const QString &library)
{
    bool loaded = false;
    forEachInGroup(group, [&](const QString &folder, char) {
        QFile maps(folder + QStringLiteral("/maps"));
        loaded = maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toUtf8());
        return !loaded;
    });
    return loaded;
}

} // namespace platform::office::groups
