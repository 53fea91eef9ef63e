/*
 * Drives Qt's non-native QFileDialog behind the FileDialogs seam. It also converts the
 * "description|pattern" filter string to Qt name filters and back. ask() lists
 * nameFilters(request.filter), preselects the 1-based filterIndex, and opens in the proposed
 * file's folder or in request.folder. After the user accepts, filterIndexOf maps the name filter
 * that was picked back to a 1-based type. Only then does the caller get a path together with that
 * type.
 */
#include "platform/dialogs/FileDialogs.h"

#include "platform/text/Utf8.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform::dialogs {

FileDialogs::~FileDialogs() = default;

QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs. "a|*.x;*.y|odd" gives "a (*.x *.y)", because the semicolons become
    // blanks and the odd last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(u';', u' ') +
                       QLatin1Char(')'));
    return filters;
}

int filterIndexOf(const QString &filter, const QString &picked)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QStringList filters = nameFilters(filter);
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // Shown without its patterns, the dialog names the type by its description.
        if (filters.at(i) == picked || parts.at(2 * i).trimmed() == picked.trimmed())
            return int(i) + 1;
    }
    return 0;
}

FileChoice SystemFileDialogs::ask(const FileRequest &request, QWidget *parent)
{
    const bool save = request.kind == DialogKind::Save;
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Only the file name's label and the buttons take a mnemonic.
    dialog.setLabelText(QFileDialog::LookIn, save ? u("保存在:") : u("查找范围:"));
    dialog.setLabelText(QFileDialog::FileName, u("文件名(&N):"));
    dialog.setLabelText(QFileDialog::FileType, save ? u("保存类型:") : u("文件类型:"));
    dialog.setLabelText(QFileDialog::Accept, save ? u("保存(&S)") : u("打开(&O)"));
    dialog.setLabelText(QFileDialog::Reject, u("取消"));

    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // If the index is out of range, Qt's default selection is left as it is.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    const QFileInfo proposed(request.fileName);
    // A full path overrides request.folder: the dialog opens in that path's own folder with its
    // name filled in.
    if (proposed.isAbsolute()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    } else {
        dialog.setDirectory(request.folder);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
    }

    // A cancel, or an accept with nothing selected, returns an empty path and type 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), filterIndexOf(request.filter, dialog.selectedNameFilter())};
}

} // namespace platform::dialogs
