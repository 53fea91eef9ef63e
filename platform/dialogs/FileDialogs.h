#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The system's open and save dialogs, behind one seam so tests can answer
// them.
namespace platform::dialogs {

enum class DialogKind { Open, Save };

struct FileRequest
{
    DialogKind kind = DialogKind::Save;
    QString title;
    // "description|pattern|description|pattern..."
    QString filter;
    // 1-based, as the filter's types are numbered.
    int filterIndex = 1;
    QString folder;
    // Proposed name; a full path opens its own folder.
    QString fileName;
};

struct FileChoice
{
    // Empty when the dialog was cancelled.
    QString path;
    // The type picked when the dialog closed, 1-based.
    int filterIndex = 0;

    bool cancelled() const { return path.isEmpty(); }
};

class FileDialogs
{
public:
    virtual ~FileDialogs();
    virtual FileChoice ask(const FileRequest &request, QWidget *parent) = 0;
};

// Qt's own file dialog with Chinese labels. A save overwrites without asking.
class SystemFileDialogs : public FileDialogs
{
public:
    FileChoice ask(const FileRequest &request, QWidget *parent) override;
};

// "desc|pattern|..." as the dialog's name filters, "desc (pattern)" each; the
// patterns are hidden again when shown. An odd last part is dropped.
QStringList nameFilters(const QString &filter);

// The 1-based type of `filter` that the dialog reports as picked, by its
// whole name filter or by its description alone; 0 when none matches.
int filterIndexOf(const QString &filter, const QString &picked);

} // namespace platform::dialogs
