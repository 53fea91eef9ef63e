/*
 * Turns errno values into ErrorKind, and ErrorKind values into short Chinese phrases, by linear
 * search of two constant tables. kindOfErrno maps 0 to None, returns the first row that matches,
 * and otherwise returns Other. Several errno values share one kind. reasonText shows None as
 * Other, and any kind without a row falls back to the last phrase in the table. So the Other row
 * must stay last.
 */
#include "platform/errors/ErrorKind.h"

#include <cerrno>
#include <iterator>

namespace platform::errors {

namespace {
struct KindPhrase
{
    ErrorKind kind;
    const char *phrase;
};

// Short enough to sit in brackets inside a longer message.
constexpr KindPhrase Phrases[] = {
    {ErrorKind::NotFound, "不存在"},
    {ErrorKind::NoPermission, "没有权限"},
    {ErrorKind::DiskFull, "磁盘已满"},
    {ErrorKind::Folder, "这是一个文件夹"},
    {ErrorKind::NotRegularFile, "不是普通文件"},
    {ErrorKind::TooLarge, "文件太大"},
    {ErrorKind::LinkRefused, "是指向别处的链接，已拒绝"},
    {ErrorKind::InUse, "正被其他程序占用"},
    {ErrorKind::OfficeGone, "办公软件已关闭"},
    {ErrorKind::NotADocument, "不是能打开的文档"},
    {ErrorKind::Other, "系统出错"},
};

struct ErrnoKind
{
    int error;
    ErrorKind kind;
};

// ENOTDIR also counts as NotFound. ENXIO and ENODEV count as NotRegularFile.
constexpr ErrnoKind ErrnoKinds[] = {
    {ENOENT, ErrorKind::NotFound},    {ENOTDIR, ErrorKind::NotFound},     {EACCES, ErrorKind::NoPermission},
    {EPERM, ErrorKind::NoPermission}, {EROFS, ErrorKind::NoPermission},   {ENOSPC, ErrorKind::DiskFull},
    {EDQUOT, ErrorKind::DiskFull},    {EISDIR, ErrorKind::Folder},        {EFBIG, ErrorKind::TooLarge},
    {ELOOP, ErrorKind::LinkRefused},  {ENXIO, ErrorKind::NotRegularFile}, {ENODEV, ErrorKind::NotRegularFile},
};
} // namespace

ErrorKind kindOfErrno(int error)
{
    if (error == 0)
        return ErrorKind::None;
    for (const ErrnoKind &row : ErrnoKinds) {
        if (row.error == error)
            return row.kind;
    }
    return ErrorKind::Other;
}

QString reasonText(ErrorKind kind)
{
    const ErrorKind shown = kind == ErrorKind::None ? ErrorKind::Other : kind;
    for (const KindPhrase &row : Phrases) {
        if (row.kind == shown)
            return QString::fromUtf8(row.phrase);
    }
    // This is reached only for a kind that has no row. It returns the last row's phrase, which is
    // Other's.
    return QString::fromUtf8(std::prev(std::end(Phrases))->phrase);
}

} // namespace platform::errors
