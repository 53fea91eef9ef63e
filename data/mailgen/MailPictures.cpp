#include "data/mailgen/MailPictures.h"

#include "data/generator/Pictures.h"
#include "data/mailgen/DialogArt.h"
#include "data/mailgen/MailIcons.h"
#include "data/mailgen/MailLook.h"
#include "data/mailgen/MainArt.h"
#include "data/mailgen/MenuArt.h"
#include "data/mailgen/MessageArt.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/WindowGeometry.h"

#include <QDir>
#include <QPainter>

#include <functional>

namespace mailart {

namespace geo = mailsim::geometry;
namespace mw = geo::frmmain;
using geo::PictureRequest;
using geo::PictureRole;

namespace {
const QRgb OverlayHotspot = qRgb(230, 0, 0);
const QRgb OverlayControl = qRgb(0, 90, 230);
const QRgb OverlayMark = qRgb(0, 150, 60);

bool is(const PictureRequest &request, const char *name)
{
    return request.name == QLatin1String(name);
}

QImage mainCut(const MainState &state, const QRect &rect, const MenuLabels &labels)
{
    return renderMainClient(state, labels).copy(rect);
}

QImage unreadMark(const PictureRequest &request, const MenuLabels &labels)
{
    // The inbox marks are cut from entry 20, the unread-mail marks from
    // entry 21; a selected mark from the view that selects its entry.
    const bool inbox = is(request, geo::InboxMark) || is(request, geo::InboxMarkSelected);
    const bool selected = is(request, geo::InboxMarkSelected) || is(request, geo::UnreadMailMarkSelected);
    const int entry = inbox ? 20 : 21;
    MainState state;
    state.view = selected ? entry : 22;
    state.unreadMarks = true;
    return mainCut(state, unreadMarkRect(entry), labels);
}

Progress progressOf(const PictureRequest &request)
{
    if (is(request, geo::ProgressErrorDetails))
        return Progress::ErrorDetails;
    if (is(request, geo::ProgressErrorCollapsed))
        return Progress::ErrorCollapsed;
    return Progress::Working;
}

RowLook rowOf(const PictureRequest &request)
{
    if (is(request, geo::RowSelected))
        return RowLook::Selected;
    if (is(request, geo::RowUnread))
        return RowLook::Unread;
    if (is(request, geo::RowUnreadSelected))
        return RowLook::UnreadSelected;
    return RowLook::Plain;
}

QImage strip(const PictureRequest &request, const MenuLabels &labels)
{
    if (is(request, geo::ReadingUpperStrip))
        return renderReadingUpperStrip(labels);
    if (is(request, geo::ReadingAttachmentStrip))
        return renderReadingAttachmentStrip(labels);
    if (is(request, geo::ComposeUpperStrip))
        return renderComposeUpperStrip(labels);
    if (is(request, geo::ComposeUpperEnd))
        return renderComposeUpperEnd(labels);
    return renderComposeLowerStrip(labels);
}

QImage attachmentIcon(const PictureRequest &request)
{
    static const Icon Kinds[] = {Icon::FileGeneric, Icon::FileText,   Icon::FileDocument,
                                 Icon::FileJpeg,    Icon::FileBitmap, Icon::FileArchive};
    const int kind = request.name.right(1).toInt();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawIcon(p, Kinds[kind], QRectF(0, 0, 16, 16));
    return image;
}

// The reading window owns menu 0 and the toolbar from 31 on, the compose
// window everything else; titles both have are drawn alike in each.
QImage messageFace(int hotspot, bool pressed, const MenuLabels &labels)
{
    PanelState state;
    (pressed ? state.pressed : state.hover) = hotspot;
    if (hotspot == 0 || hotspot >= 31)
        return renderPanel(Panel::ReadingUpper, state, labels).copy(readingFaceRect(hotspot));
    const Panel panel = inComposeLower(hotspot) ? Panel::ComposeLower : Panel::ComposeUpper;
    return renderPanel(panel, state, labels).copy(composeFaceRect(hotspot));
}

QImage renderPanelPicture(Panel panel, const MenuLabels &labels)
{
    return renderPanel(panel, {}, labels);
}

// ---- overlays ----

void outline(QImage &image, const QRect &rect, QRgb colour, const QString &tag = {})
{
    QPainter p(&image);
    p.setPen(QColor(colour));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    if (!tag.isEmpty()) {
        p.setFont(uiFont(9, true));
        p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, tag);
    }
}

void outlineHotspots(QImage &image, std::span<const geo::HotspotRow> rows, std::function<bool(int)> keep)
{
    for (const geo::HotspotRow &row : rows)
        if (keep(row.index))
            outline(image, row.rect.pixels(), OverlayHotspot, QString::number(row.index));
}

QImage mainOverlay(const MenuLabels &labels)
{
    QImage image = renderMainClient({}, labels);
    for (int i = 0; i < mw::HotspotCount; ++i)
        outline(image, mw::hotspotPixels(i), OverlayHotspot, QString::number(i));
    for (const geo::TwipsRect &pane : {mw::PicSHOUJBOX, mw::PicMingXI})
        outline(image, pane.movedUp(mw::CaptionAllowance).pixels(), OverlayControl);
    outline(image, mw::LblFuGai.movedUp(mw::CaptionAllowance).pixels(), OverlayMark);
    for (const int entry : mw::imgWeiDuHotspots)
        outline(image, unreadMarkRect(entry), OverlayMark);
    outline(image, mainViewRect(), OverlayMark);
    // The reading pane's boxes, inside PicMingXI.
    const QPoint pane = mw::PicMingXI.movedUp(mw::CaptionAllowance).pixels().topLeft();
    for (const geo::TwipsRect &box : {mw::TxtZhuTi, mw::TxtFJR, mw::TxtSJR, mw::TxtFuJian, mw::TxtNR})
        outline(image, box.pixels().translated(pane), OverlayControl);
    return image;
}

QImage readingOverlay(const MenuLabels &labels)
{
    QImage image = renderPanelPicture(Panel::ReadingUpper, labels);
    outlineHotspots(image, geo::frmopen::hotspots(), [](int) { return true; });
    namespace fo = geo::frmopen;
    for (const geo::TwipsRect &box : {fo::TxtFJR, fo::TxtSJ, fo::TxtTo, fo::TxtCC, fo::TxtSub})
        outline(image, box.pixels(), OverlayControl);
    // Where the lower panel's top stands with and without an attachment.
    for (const int top : {fo::Picture2TopWithAttachment, fo::Picture2TopWithoutAttachment})
        outline(image, QRect(0, geo::wholePixels(top), image.width(), 1), OverlayMark);
    return image;
}

QImage readingLowerOverlay(const MenuLabels &labels)
{
    QImage image = renderPanelPicture(Panel::ReadingLower, labels);
    namespace fo = geo::frmopen;
    outline(image, fo::TxtFJ.pixels(), OverlayControl);
    outline(image, QRect(fo::ImgFJ.pixels(), QSize(16, 16)), OverlayControl);
    outline(image, QRect(fo::ImgBack1.pixels(), QSize(image.width(), geo::wholePixels(fo::ImgBack1Height))),
            OverlayMark);
    return image;
}

QImage composeOverlay(const MenuLabels &labels)
{
    QImage image = renderPanelPicture(Panel::ComposeUpper, labels);
    outlineHotspots(image, geo::frmnew::hotspots(), [](int index) { return !inComposeLower(index); });
    namespace fn = geo::frmnew;
    for (const geo::TwipsRect &box : {fn::TxtTo, fn::TxtCC, fn::TxtSub})
        outline(image, box.pixels(), OverlayControl);
    for (const int top : {fn::Picture2TopWithAttachment, fn::Picture2TopWithoutAttachment})
        outline(image, QRect(0, geo::wholePixels(top), image.width(), 1), OverlayMark);
    return image;
}

QImage composeLowerOverlay(const MenuLabels &labels)
{
    QImage image = renderPanelPicture(Panel::ComposeLower, labels);
    outlineHotspots(image, geo::frmnew::hotspots(), [](int index) { return inComposeLower(index); });
    namespace fn = geo::frmnew;
    outline(image, fn::TxtFJ.pixels(), OverlayControl);
    outline(image, QRect(fn::ImgFJ.pixels(), QSize(16, 16)), OverlayControl);
    return image;
}

QImage progressOverlay(Progress state)
{
    QImage image = renderProgress(state);
    for (int i = 0; i < int(mw::LblP2.size()); ++i)
        outline(image, mw::LblP2[std::size_t(i)].pixels(), OverlayHotspot, QString::number(i));
    return image;
}

QImage passwordOverlay()
{
    QImage image = renderPasswordFace();
    namespace fd = geo::frmdoing;
    outline(image, fd::Text1.pixels(), OverlayControl);
    outline(image, fd::Label1.pixels(), OverlayHotspot);
    outline(image, fd::Label2.pixels(), OverlayHotspot);
    return image;
}

QImage listBoxOverlay()
{
    QImage image = renderListBox();
    // Rows 1 to 5 and the yesterday header as the list stacks them.
    const int row = geo::wholePixels(mw::RowHeight);
    int top = geo::wholePixels(mw::RowZeroTop) - 1;
    outline(image, QRect(0, top, image.width(), row), OverlayControl, QStringLiteral("1"));
    top += row - 1;
    outline(image, QRect(0, top, image.width(), YesterdayHeaderHeight), OverlayMark);
    top += YesterdayHeaderHeight;
    for (int i = 2; i <= 5; ++i, top += row)
        outline(image, QRect(0, top, image.width(), row), OverlayControl, QString::number(i));
    return image;
}

QImage menuOverlay(const MenuSpec &spec, const MenuLabels &labels)
{
    QImage image = renderMenu(spec, labels);
    const QList<QRect> items = geo::itemRectsPixels(spec.row, spec.slotCount);
    for (int i = 0; i < items.size(); ++i)
        outline(image, items.at(i), OverlayHotspot);
    return image;
}

QByteArray pngOf(const QImage &image, QString *error)
{
    return datagen::pngFile(image, error);
}
} // namespace

QImage renderPicture(const PictureRequest &request, const MenuLabels &labels)
{
    switch (request.role) {
    case PictureRole::MainFace:
        return renderMainClient({}, labels);
    case PictureRole::Progress:
        return renderProgress(progressOf(request));
    case PictureRole::PasswordFace:
        return renderPasswordFace();
    case PictureRole::ListRow:
        return renderListRow(rowOf(request));
    case PictureRole::ListBox:
        return renderListBox();
    case PictureRole::GroupHeader:
        return renderYesterdayHeader();
    case PictureRole::UnreadMark:
        return unreadMark(request, labels);
    case PictureRole::ComposeUpper:
        return renderPanelPicture(Panel::ComposeUpper, labels);
    case PictureRole::ComposeLower:
        return renderPanelPicture(Panel::ComposeLower, labels);
    case PictureRole::ReadingUpper:
        return renderPanelPicture(Panel::ReadingUpper, labels);
    case PictureRole::ReadingLower:
        return renderPanelPicture(Panel::ReadingLower, labels);
    case PictureRole::Strip:
        return strip(request, labels);
    case PictureRole::AttachmentIcon:
        return attachmentIcon(request);
    case PictureRole::HandPointer: {
        const datagen::PictureRow hand = datagen::handCursorPicture(request.name);
        return datagen::renderPicture(hand, hand.size);
    }
    case PictureRole::MainHover: {
        MainState state;
        state.hover = request.hotspot;
        return mainCut(state, mainHoverRect(request.hotspot), labels);
    }
    case PictureRole::MainPressed: {
        MainState state;
        state.pressed = request.hotspot;
        return mainCut(state, mainHoverRect(request.hotspot), labels);
    }
    case PictureRole::MainMenu:
        return renderMenu(mainMenuSpec(request.menu), labels);
    case PictureRole::MainView: {
        MainState state;
        state.view = request.hotspot;
        return mainCut(state, mainViewRect(), labels);
    }
    case PictureRole::MainSubmenu:
        return renderMenu(mainSubmenuSpec(request.opener), labels);
    case PictureRole::MainItemHighlight:
        return renderItemHighlight(mainMenuSpec(request.menu), labels, request.slot);
    case PictureRole::MainSubitemHighlight:
        return renderItemHighlight(mainSubmenuSpec(request.opener), labels, request.slot);
    case PictureRole::MessageHover:
        return messageFace(request.hotspot, false, labels);
    case PictureRole::MessagePressed:
        return messageFace(request.hotspot, true, labels);
    case PictureRole::MessageMenu:
        return renderMenu(messageMenuSpec(request.menu), labels);
    case PictureRole::MessageSubmenu:
        return renderMenu(messageSubmenuSpec(request.opener), labels);
    case PictureRole::MessageItemHighlight:
        return renderItemHighlight(messageMenuSpec(request.menu), labels, request.slot);
    case PictureRole::MessageSubitemHighlight:
        return renderItemHighlight(messageSubmenuSpec(request.opener), labels, request.slot);
    }
    return {};
}

QByteArray encodePicture(const PictureRequest &request, const QImage &image, QString *error)
{
    if (request.role == PictureRole::HandPointer) {
        const datagen::PictureFile file = datagen::encodePicture(datagen::handCursorPicture(request.name));
        if (!file.ok)
            *error = file.error;
        return file.bytes;
    }
    return pngOf(image, error);
}

datagen::StageResult stageMailPictures(const QString &folder, const MenuLabels &labels)
{
    datagen::StageResult result;
    if (!uiFontInstalled()) {
        result.errors.append(QStringLiteral("the picture face is not installed (fonts-noto-cjk): "
                                            "Chinese text would show as boxes"));
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.errors.append(folder + QStringLiteral(": the folder cannot be made"));
        return result;
    }
    problems().clear();
    for (const PictureRequest &request : geo::pictureInventory()) {
        const QString path = folder + QLatin1Char('/') + request.name + QLatin1String(geo::PictureExtension);
        const QImage image = renderPicture(request, labels);
        if (image.isNull()) {
            result.errors.append(request.name + QStringLiteral(": nothing draws this picture"));
            continue;
        }
        QString error;
        const QByteArray bytes = encodePicture(request, image, &error);
        if (bytes.isEmpty()) {
            result.errors.append(request.name + QStringLiteral(": ") + error);
            continue;
        }
        datagen::writeBytes(result, path, bytes);
    }
    for (const QString &problem : std::as_const(problems()))
        result.errors.append(problem);
    for (const QString &key : labels.unused())
        result.errors.append(QStringLiteral("the label %1 stands on no picture").arg(key));
    return result;
}

datagen::StageResult writeOverlays(const QString &folder, const MenuLabels &labels)
{
    datagen::StageResult result;
    if (!QDir().mkpath(folder)) {
        result.errors.append(folder + QStringLiteral(": the folder cannot be made"));
        return result;
    }
    QList<std::pair<QString, QImage>> all{
        {QLatin1String(geo::MainPicture), mainOverlay(labels)},
        {QLatin1String(geo::ReadingUpper), readingOverlay(labels)},
        {QLatin1String(geo::ReadingLower), readingLowerOverlay(labels)},
        {QLatin1String(geo::ComposeUpper), composeOverlay(labels)},
        {QLatin1String(geo::ComposeLower), composeLowerOverlay(labels)},
        {QLatin1String(geo::ProgressPicture), progressOverlay(Progress::Working)},
        {QLatin1String(geo::ProgressErrorDetails), progressOverlay(Progress::ErrorDetails)},
        {QLatin1String(geo::ProgressErrorCollapsed), progressOverlay(Progress::ErrorCollapsed)},
        {QLatin1String(geo::PasswordFace), passwordOverlay()},
        {QLatin1String(geo::ListBoxPicture), listBoxOverlay()},
    };
    for (const PictureRequest &request : geo::pictureInventory()) {
        switch (request.role) {
        case PictureRole::MainMenu:
            all.append({request.name, menuOverlay(mainMenuSpec(request.menu), labels)});
            break;
        case PictureRole::MainSubmenu:
            all.append({request.name, menuOverlay(mainSubmenuSpec(request.opener), labels)});
            break;
        case PictureRole::MessageMenu:
            all.append({request.name, menuOverlay(messageMenuSpec(request.menu), labels)});
            break;
        case PictureRole::MessageSubmenu:
            all.append({request.name, menuOverlay(messageSubmenuSpec(request.opener), labels)});
            break;
        default:
            break;
        }
    }
    for (const auto &[name, image] : all) {
        QString error;
        const QByteArray bytes = pngOf(image, &error);
        if (bytes.isEmpty()) {
            result.errors.append(name + QStringLiteral(": ") + error);
            continue;
        }
        datagen::writeBytes(result, folder + QLatin1Char('/') + name + QStringLiteral(".png"), bytes);
    }
    return result;
}

QImage windowIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawIcon(p, Icon::Envelope, QRectF(0, 0, 16, 16));
    return image;
}

} // namespace mailart
