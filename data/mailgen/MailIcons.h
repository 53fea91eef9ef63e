#pragma once

#include <QRectF>

class QPainter;

// Simple vector icons of our own, drawn on a 16 x 16 grid and scaled to
// the box they are given.
namespace mailart {

enum class Icon {
    Envelope,
    EnvelopeOpen,
    NewMail,
    Reply,
    ReplyAll,
    Forward,
    SendReceive,
    Printer,
    MoveToFolder,
    Delete,
    Find,
    AddressBook,
    Flag,
    Tag,
    Up,
    Down,
    Help,
    Calendar,
    Contacts,
    Tasks,
    Notes,
    Folder,
    FolderList,
    Shortcut,
    Chevron,
    Paperclip,
    CheckNames,
    ImportanceHigh,
    ImportanceLow,
    Lock,
    Pen,
    Gear,
    Key,
    Error,
    MailToday,
    FileGeneric,
    FileText,
    FileDocument,
    FileJpeg,
    FileBitmap,
    FileArchive,
};

void drawIcon(QPainter &p, Icon icon, const QRectF &box);

} // namespace mailart
