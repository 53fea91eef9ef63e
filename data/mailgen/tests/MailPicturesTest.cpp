#include "data/mailgen/MailPictures.h"
#include "data/mailgen/MailLook.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "platform/pictures/Picture.h"
#include "testing/QuotedNames.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace mailsim::geometry;

namespace {
namespace mw = frmmain;

// Drawn once for the whole suite, as the build draws them.
class MailPictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        QStringList errors;
        s_labels = std::make_unique<mailart::MenuLabels>(mailart::MenuLabels::load(u(MAIL_MENU_TEXTS), &errors));
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
        const datagen::StageResult result =
            mailart::stageMailPictures(s_folder->path() + u("/") + u(PictureFolder), *s_labels);
        ASSERT_TRUE(result.ok()) << result.errors.join(u("\n")).toStdString();
    }
    static void TearDownTestSuite()
    {
        s_folder.reset();
        s_labels.reset();
    }

    static QImage picture(const QString &name)
    {
        return platform::pictures::loadImage(picturePath(s_folder->path(), name))
            .convertToFormat(QImage::Format_ARGB32);
    }
    static QImage picture(const char *name) { return picture(u(name)); }

    static std::unique_ptr<TempFolder> s_folder;
    static std::unique_ptr<mailart::MenuLabels> s_labels;
};
std::unique_ptr<TempFolder> MailPictures::s_folder;
std::unique_ptr<mailart::MenuLabels> MailPictures::s_labels;

double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The columns where a label's ink lies, whatever its colours: a pixel
// counts when it is more than halfway from the ground to the row's ink.
QList<int> inkColumns(const QImage &row, int from)
{
    const QRgb ground = row.pixel(row.width() - 2, 1);
    int strongest = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = from; x < row.width(); ++x)
            strongest = std::max(strongest, distance(row.pixel(x, y), ground));
    QList<int> columns;
    for (int x = from; x < row.width(); ++x) {
        for (int y = 0; y < row.height(); ++y) {
            if (2 * distance(row.pixel(x, y), ground) > strongest) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

int shared(const QList<int> &a, const QList<int> &b)
{
    int count = 0;
    for (const int x : a)
        count += b.contains(x) ? 1 : 0;
    return count;
}

struct MenuSource
{
    QString name;
    MenuLayoutRow row;
    int slotCount;
};

// Every menu picture with the layout row its window lays the slotCount out by.
QList<MenuSource> menuPictures()
{
    QList<MenuSource> all;
    for (const PictureRequest &r : pictureInventory()) {
        const MenuLayoutRow *row = nullptr;
        int slotCount = FirstLevelSlots;
        switch (r.role) {
        case PictureRole::MainMenu:
            row = findFirstLevel(mw::firstLevelRows(), r.menu);
            break;
        case PictureRole::MainSubmenu:
            row = findSecondLevel(mw::secondLevelRows(), r.opener);
            slotCount = SecondLevelSlots;
            break;
        case PictureRole::MessageMenu:
            row = findFirstLevel(frmnew::firstLevelRows(), r.menu);
            if (!row)
                row = findFirstLevel(frmopen::firstLevelRows(), r.menu);
            break;
        case PictureRole::MessageSubmenu:
            row = findSecondLevel(frmopen::secondLevelRows(), r.opener);
            if (!row)
                row = findSecondLevel(pictureOnlySubmenus(), r.opener);
            slotCount = SecondLevelSlots;
            break;
        default:
            continue;
        }
        if (row)
            all.append({r.name, *row, slotCount});
        else
            ADD_FAILURE() << r.name.toStdString() << " has no layout row";
    }
    return all;
}

// The menu and the slot an item highlight stands on.
struct HighlightSource
{
    QString name;
    QString menu;
    QRect slot;
};

QList<HighlightSource> highlights()
{
    QList<HighlightSource> all;
    for (const PictureRequest &r : pictureInventory()) {
        switch (r.role) {
        case PictureRole::MainItemHighlight:
            all.append(
                {r.name, menuPicture(MainPictures, r.menu),
                 itemRectsPixels(*findFirstLevel(mw::firstLevelRows(), r.menu), FirstLevelSlots).at(r.slot - 1)});
            break;
        case PictureRole::MainSubitemHighlight:
            all.append(
                {r.name, submenuPicture(MainPictures, r.opener),
                 itemRectsPixels(*findSecondLevel(mw::secondLevelRows(), r.opener), SecondLevelSlots).at(r.slot - 1)});
            break;
        case PictureRole::MessageItemHighlight: {
            const MenuLayoutRow *row = findFirstLevel(frmnew::firstLevelRows(), r.menu);
            if (!row)
                row = findFirstLevel(frmopen::firstLevelRows(), r.menu);
            all.append(
                {r.name, menuPicture(MessagePictures, r.menu), itemRectsPixels(*row, FirstLevelSlots).at(r.slot - 1)});
            break;
        }
        case PictureRole::MessageSubitemHighlight:
            all.append({r.name, submenuPicture(MessagePictures, r.opener),
                        itemRectsPixels(*findSecondLevel(frmopen::secondLevelRows(), r.opener), SecondLevelSlots)
                            .at(r.slot - 1)});
            break;
        default:
            break;
        }
    }
    return all;
}

QRect clientRect(const TwipsRect &r)
{
    return r.movedUp(mw::CaptionAllowance).pixels();
}

// Where a hover or pressed face stands: a drop arrow's faces, and those of
// the button it belongs to, span both.
QRect hotspotFace(bool mainWindow, int hotspot)
{
    if (mainWindow) {
        const int button = mw::dropArrowButton(hotspot);
        const int arrow = hotspot == 8 ? 9 : hotspot == 16 ? 17 : hotspot;
        return mw::hotspotPixels(button).united(mw::hotspotPixels(arrow));
    }
    const int button = frmnew::dropArrowButton(hotspot);
    const int arrow = hotspot == 11 ? 12 : hotspot == 20 ? 21 : hotspot;
    if (const auto reading = frmopen::hotspot(hotspot); reading && !frmnew::hotspot(hotspot))
        return reading->pixels();
    return frmnew::hotspot(button)->pixels().united(frmnew::hotspot(arrow)->pixels());
}
} // namespace

TEST_F(MailPictures, EveryNameTheWindowsAskForIsThereAndDecodes)
{
    const QList<PictureRequest> all = pictureInventory();
    for (const PictureRequest &r : all)
        EXPECT_FALSE(picture(r.name).isNull()) << r.name.toStdString();
    // Nothing else lies in the folder.
    const QStringList files =
        QDir(s_folder->path() + u("/") + u(PictureFolder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(files.size(), all.size());
}

TEST_F(MailPictures, FixedPicturesKeepTheirSizes)
{
    const QSize row(278, 39);
    for (const char *name : {RowPlain, RowSelected, RowUnread, RowUnreadSelected})
        EXPECT_EQ(picture(name).size(), row) << name;
    for (int kind = 0; kind < AttachmentKinds; ++kind)
        EXPECT_EQ(picture(attachmentIconPicture(QString::number(kind))).size(), QSize(16, 16)) << kind;
    EXPECT_EQ(picture(ListBoxPicture).size(), clientRect(mw::PicSHOUJBOX).size());
    EXPECT_EQ(picture(YesterdayHeader).width(), row.width());
    for (const char *name : {InboxMark, UnreadMailMark, InboxMarkSelected, UnreadMailMarkSelected}) {
        EXPECT_LE(picture(name).width(), 115) << name;
        EXPECT_EQ(picture(name).height(), 16) << name;
    }
    // The main window's picture covers the client; each view the body
    // from ImgBack's corner on.
    const QImage face = picture(MainPicture);
    EXPECT_GE(face.width(), mw::ClientSize.width());
    EXPECT_GE(face.height(), mw::ClientSize.height());
    const QPoint corner(wholePixels(mw::ImgBack.left), wholePixels(mw::ImgBack.top - mw::CaptionAllowance));
    for (int view = mw::FirstViewHotspot; view <= mw::LastViewHotspot; ++view) {
        const QImage image = picture(viewPicture(view));
        EXPECT_GE(image.width(), mw::ClientSize.width() - corner.x()) << view;
        EXPECT_GE(image.height(), mw::ClientSize.height() - corner.y()) << view;
        EXPECT_GE(image.width(), 1021);
        EXPECT_GE(image.height(), 494);
    }
}

TEST_F(MailPictures, ProgressPicturesHoldTheirButtonsAndToggleByHeight)
{
    const int toggle = wholePixels(mw::DetailsToggleHeight);
    EXPECT_GT(picture(ProgressErrorDetails).height(), toggle);
    EXPECT_LE(picture(ProgressErrorCollapsed).height(), toggle);
    EXPECT_LE(picture(ProgressPicture).height(), toggle);
    for (const char *name : {ProgressPicture, ProgressErrorDetails, ProgressErrorCollapsed}) {
        const QRect all(QPoint(0, 0), picture(name).size());
        for (const TwipsRect &hotspot : mw::LblP2)
            EXPECT_TRUE(all.contains(hotspot.pixels())) << name;
    }
    const QImage face = picture(PasswordFace);
    EXPECT_EQ(face.size(), frmdoing::ClientSize);
    for (const TwipsRect &control : {frmdoing::Text1, frmdoing::Label1, frmdoing::Label2})
        EXPECT_TRUE(QRect(QPoint(0, 0), face.size()).contains(control.pixels()));
}

TEST_F(MailPictures, PanelsCoverTheirHotspotsBoxesAndHiddenAttachmentRow)
{
    for (const char *name : {ReadingUpper, ReadingLower, ComposeUpper, ComposeLower})
        EXPECT_EQ(picture(name).width(), frmopen::ClientSize.width()) << name;
    const QImage readingUpper = picture(ReadingUpper);
    const QRect reading(QPoint(0, 0), readingUpper.size());
    EXPECT_GE(readingUpper.height(), wholePixels(frmopen::Picture2TopWithAttachment));
    for (const HotspotRow &row : frmopen::hotspots())
        EXPECT_TRUE(reading.contains(row.rect.pixels())) << row.index;
    for (const TwipsRect &box : {frmopen::TxtFJR, frmopen::TxtSJ, frmopen::TxtTo, frmopen::TxtCC, frmopen::TxtSub})
        EXPECT_TRUE(reading.contains(box.pixels()));
    EXPECT_GE(picture(ReadingLower).height(), wholePixels(frmopen::AttachmentRowHeight));

    const QImage composeUpper = picture(ComposeUpper);
    const QImage composeLower = picture(ComposeLower);
    EXPECT_GE(composeUpper.height(), wholePixels(frmnew::Picture2TopWithAttachment));
    for (const HotspotRow &row : frmnew::hotspots()) {
        const QImage &panel = row.index > frmnew::LastUpperHotspot ? composeLower : composeUpper;
        EXPECT_TRUE(QRect(QPoint(0, 0), panel.size()).contains(row.rect.pixels())) << row.index;
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), composeLower.size()).contains(frmnew::TxtFJ.pixels()));
    EXPECT_EQ(composeLower.height(), wholePixels(frmnew::LowerStripHeight));
}

TEST_F(MailPictures, StripsContinueTheirPanelsSeamlessly)
{
    struct Strip
    {
        const char *strip;
        const char *panel;
        int height;
    };
    const Strip strips[] = {
        {ReadingUpperStrip, ReadingUpper, wholePixels(frmopen::ImgBack0Height)},
        {ReadingAttachmentStrip, ReadingLower, wholePixels(frmopen::ImgBack1Height)},
        {ComposeUpperStrip, ComposeUpper, wholePixels(frmnew::UpperStripHeight)},
        {ComposeLowerStrip, ComposeLower, wholePixels(frmnew::LowerStripHeight)},
    };
    for (const Strip &s : strips) {
        const QImage strip = picture(s.strip);
        const QImage panel = picture(s.panel);
        ASSERT_EQ(strip.height(), s.height) << s.strip;
        // Stretched sideways, so every row is one colour, and that colour
        // is the panel's own at its right edge.
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 1; x < strip.width(); ++x)
                ASSERT_EQ(strip.pixel(x, y), strip.pixel(0, y)) << s.strip << " row " << y;
            EXPECT_EQ(strip.pixel(0, y), panel.pixel(panel.width() - 1, y)) << s.strip << " row " << y;
        }
    }
    EXPECT_EQ(picture(ComposeUpperEnd).size(),
              QSize(wholePixels(frmnew::UpperEndWidth), wholePixels(frmnew::UpperStripHeight)));
}

TEST_F(MailPictures, MenusHaveTheSizeAndRowsOfTheirLayout)
{
    for (const MenuSource &menu : menuPictures()) {
        const QImage image = picture(menu.name);
        const QList<QRect> items = itemRectsPixels(menu.row, menu.slotCount);
        ASSERT_FALSE(items.isEmpty()) << menu.name.toStdString();
        EXPECT_EQ(image.size(), menuPictureSize(menu.row, menu.slotCount)) << menu.name.toStdString();
        EXPECT_GE(image.height(), items.last().bottom() + 1 + 2) << menu.name.toStdString();
        EXPECT_GE(image.width(), wholePixels(menu.row.dWith) + 2) << menu.name.toStdString();
        // Right of the labels each item row is white, and the gap after a
        // group holds the separator line.
        const int x = image.width() - 5;
        for (int i = 0; i < items.size(); ++i) {
            const QRect item = items.at(i);
            for (const int y : {item.top(), item.center().y(), item.bottom()})
                EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << menu.name.toStdString() << " item " << i + 1;
            if (i + 1 < items.size() && items.at(i + 1).top() > item.bottom() + 1) {
                EXPECT_EQ(QColor(image.pixel(x, item.bottom() + 1)), mailart::colours::Separator)
                    << menu.name.toStdString() << " after item " << i + 1;
            }
        }
    }
}

TEST_F(MailPictures, HighlightsRepeatTheirItemsLabelInLightOnDark)
{
    const QList<HighlightSource> all = highlights();
    EXPECT_EQ(all.size(), 116 + 115 + 81 + 33);
    for (const HighlightSource &h : all) {
        const QImage highlight = picture(h.name);
        ASSERT_EQ(highlight.size(), h.slot.size()) << h.name.toStdString();
        EXPECT_EQ(h.slot.height(), 24);
        const QColor ground(highlight.pixel(highlight.width() - 2, 1));
        EXPECT_GE(contrast(ground, Qt::white), 4.5) << h.name.toStdString();
        const QImage row = picture(h.menu).copy(h.slot);
        const QList<int> lit = inkColumns(highlight, 26);
        const QList<int> plain = inkColumns(row, 26);
        EXPECT_FALSE(lit.isEmpty()) << h.name.toStdString() << " shows no label";
        // Light text on dark draws a little heavier, so the highlight's ink
        // covers the plain label's and starts and ends where it does.
        ASSERT_FALSE(plain.isEmpty()) << h.name.toStdString();
        EXPECT_NEAR(lit.first(), plain.first(), 1) << h.name.toStdString();
        EXPECT_NEAR(lit.last(), plain.last(), 1) << h.name.toStdString();
        EXPECT_GE(shared(plain, lit), 0.95 * plain.size()) << h.name.toStdString() << " shows another label";
    }
}

TEST_F(MailPictures, HoverAndPressedFacesSitOnTheirHotspots)
{
    const QImage face = picture(MainPicture);
    for (const PictureRequest &r : pictureInventory()) {
        if (r.role != PictureRole::MainHover && r.role != PictureRole::MainPressed &&
            r.role != PictureRole::MessageHover && r.role != PictureRole::MessagePressed)
            continue;
        const bool main = r.role == PictureRole::MainHover || r.role == PictureRole::MainPressed;
        const QRect at = hotspotFace(main, r.hotspot);
        const QImage image = picture(r.name);
        EXPECT_EQ(image.size(), at.size()) << r.name.toStdString();
        if (main) {
            EXPECT_NE(image, face.copy(at)) << r.name.toStdString() << " looks like the button at rest";
        }
    }
    // A pressed title differs from the pointed one.
    for (const int menu : mw::MenuHotspots)
        EXPECT_NE(picture(pressedPicture(MainPictures, menu)), picture(hoverPicture(MainPictures, menu))) << menu;
    for (const int menu : frmnew::MenuHotspots)
        EXPECT_NE(picture(pressedPicture(MessagePictures, menu)), picture(hoverPicture(MessagePictures, menu))) << menu;
}

TEST_F(MailPictures, ViewsAreTheMainPictureInEachViewCutAtImgBack)
{
    const QImage face = picture(MainPicture);
    const QImage inbox = picture(viewPicture(20));
    const QPoint corner(wholePixels(mw::ImgBack.left), wholePixels(mw::ImgBack.top - mw::CaptionAllowance));
    EXPECT_EQ(inbox, face.copy(QRect(corner, inbox.size()))) << "the inbox view is the start state";
    QList<QImage> views;
    for (int view = mw::FirstViewHotspot; view <= mw::LastViewHotspot; ++view)
        views.append(picture(viewPicture(view)));
    for (int a = 0; a < views.size(); ++a)
        for (int b = a + 1; b < views.size(); ++b)
            EXPECT_NE(views.at(a), views.at(b)) << a + mw::FirstViewHotspot << " and " << b + mw::FirstViewHotspot;
}

TEST_F(MailPictures, UnreadMarksMatchTheEntriesTheyCover)
{
    const QImage face = picture(MainPicture); // view 20: its inbox entry selected
    const QImage sent = picture(viewPicture(23));
    const QPoint corner(wholePixels(mw::ImgBack.left), wholePixels(mw::ImgBack.top - mw::CaptionAllowance));
    const auto groundAt = [&](const QImage &image, int hotspot, const QPoint &origin, int markWidth) {
        const QRect entry = mw::hotspotPixels(hotspot);
        return image.pixel(entry.left() + markWidth - 1 - origin.x(), entry.top() + 1 - origin.y());
    };
    const QImage inboxMark = picture(InboxMark);
    const QImage inboxSelected = picture(InboxMarkSelected);
    const QImage unreadMark = picture(UnreadMailMark);
    const QImage unreadSelected = picture(UnreadMailMarkSelected);
    const QPoint none(0, 0);
    // 002011 over both inbox entries when neither is selected, 002013 over
    // a selected one; the unread-mail marks likewise.
    const QRgb markGround = inboxMark.pixel(inboxMark.width() - 1, 1);
    EXPECT_EQ(markGround, groundAt(face, 28, none, inboxMark.width()));
    EXPECT_EQ(markGround, groundAt(sent, 20, corner, inboxMark.width()));
    EXPECT_EQ(inboxSelected.pixel(inboxSelected.width() - 1, 1), groundAt(face, 20, none, inboxSelected.width()));
    EXPECT_EQ(inboxSelected.pixel(inboxSelected.width() - 1, 1),
              groundAt(picture(viewPicture(28)), 28, corner, inboxSelected.width()));
    EXPECT_EQ(unreadMark.pixel(unreadMark.width() - 1, 1), groundAt(face, 21, none, unreadMark.width()));
    EXPECT_EQ(unreadSelected.pixel(unreadSelected.width() - 1, 1),
              groundAt(picture(viewPicture(21)), 21, corner, unreadSelected.width()));
    EXPECT_NE(inboxMark, face.copy(QRect(mw::hotspotPixels(28).topLeft(), inboxMark.size())))
        << "the mark shows the unread count";
}

TEST_F(MailPictures, RowLabelsReadOnTheirRows)
{
    const QPoint labels[] = {mw::blSJFjr.pixels(), mw::blSJSJ.pixels(), mw::blSJZT.pixels(), mw::blSJWeek.pixels()};
    for (const char *name : {RowSelected, RowUnreadSelected}) {
        const QImage row = picture(name);
        for (const QPoint &at : labels)
            EXPECT_GE(contrast(QColor(row.pixel(at + QPoint(4, 6))), Qt::white), 4.5) << name;
    }
    for (const char *name : {RowPlain, RowUnread}) {
        const QImage row = picture(name);
        for (const QPoint &at : labels) {
            const QColor ground(row.pixel(at + QPoint(4, 6)));
            EXPECT_GE(contrast(ground, Qt::black), 4.5) << name;
            // The subject's grey reaches at most 4.2:1, on white.
            EXPECT_EQ(ground, QColor(Qt::white)) << name;
        }
    }
    // The envelope sits left of the labels.
    for (const char *name : {RowPlain, RowSelected, RowUnread, RowUnreadSelected}) {
        const QImage row = picture(name);
        const QRgb ground = row.pixel(row.width() - 2, 20);
        bool ink = false;
        for (int x = 0; x < mw::blSJFjr.pixels().x(); ++x)
            for (int y = 0; y < row.height(); ++y)
                ink = ink || distance(row.pixel(x, y), ground) > 200;
        EXPECT_TRUE(ink) << name;
    }
    EXPECT_NE(picture(RowPlain), picture(RowUnread));
}

TEST_F(MailPictures, HandPointerIsACursorWithItsHotspotOnTheHand)
{
    const platform::pictures::CursorPicture cursor =
        platform::pictures::loadCursorPicture(picturePath(s_folder->path(), u(HandPointer)));
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.image.size(), QSize(32, 32));
    EXPECT_EQ(cursor.image.pixelColor(cursor.hotspot).alpha(), 255);
}

TEST_F(MailPictures, LabelsSayWhatTheirItemsDo)
{
    using mailart::MenuFamily;
    struct Case
    {
        MenuFamily family;
        const char *opener; // "" for a first-level item
        int menu;
        int slot;
        const char *says;
        const char *notSays;
    };
    const Case cases[] = {
        {MenuFamily::Main, "", 6, 5, "答复", "全部"},       {MenuFamily::Main, "", 50, 3, "答复", "全部"},
        {MenuFamily::Main, "", 6, 6, "全部答复", ""},       {MenuFamily::Main, "", 50, 4, "全部答复", ""},
        {MenuFamily::Main, "", 6, 7, "转发", ""},           {MenuFamily::Main, "", 50, 5, "转发", ""},
        {MenuFamily::Main, "", 50, 1, "打开", ""},          {MenuFamily::Main, "0102", 0, 1, "打开", ""},
        {MenuFamily::Main, "", 9, 1, "邮件", "文件夹"},     {MenuFamily::Main, "0101", 0, 1, "邮件", "文件夹"},
        {MenuFamily::Main, "", 17, 1, "全部发送/接收", ""}, {MenuFamily::Main, "0501", 0, 1, "全部发送/接收", ""},
        {MenuFamily::Main, "", 4, 1, "邮件", ""},           {MenuFamily::Main, "", 4, 2, "日历", ""},
        {MenuFamily::Main, "", 4, 3, "联系人", ""},         {MenuFamily::Main, "", 4, 4, "任务", ""},
        {MenuFamily::Main, "", 4, 5, "便签", ""},           {MenuFamily::Main, "", 4, 6, "文件夹列表", ""},
        {MenuFamily::Main, "", 4, 7, "快捷方式", ""},       {MenuFamily::Message, "", 0, 1, "邮件", ""},
        {MenuFamily::Message, "", 1, 1, "邮件", ""},        {MenuFamily::Message, "", 0, 6, "答复", "全部"},
        {MenuFamily::Message, "", 0, 7, "全部答复", ""},    {MenuFamily::Message, "", 4, 7, "文件", ""},
        {MenuFamily::Message, "", 12, 1, "文件", ""},
    };
    for (const Case &c : cases) {
        const mailart::MenuLabel *label =
            *c.opener ? s_labels->subitem(c.family, u(c.opener), c.slot) : s_labels->item(c.family, c.menu, c.slot);
        const std::string where = std::string(c.opener) + " " + std::to_string(c.menu) + "/" + std::to_string(c.slot);
        ASSERT_NE(label, nullptr) << where;
        EXPECT_TRUE(label->text.contains(u(c.says))) << where << " " << label->text.toStdString();
        if (*c.notSays) {
            EXPECT_FALSE(label->text.contains(u(c.notSays))) << where << " " << label->text.toStdString();
        }
        EXPECT_FALSE(label->disabled) << where;
    }
}

// The e-mail questions send the student to these windows: every name their
// texts and hints quote (“新建”, “发送/接收”) is drawn on a picture, unless
// it is a text of the question itself (a subject, a file, an address).
TEST_F(MailPictures, EveryNameAMailQuestionQuotesIsDrawn)
{
    QSet<QString> names;
    for (const QString &text : mailart::drawnTexts())
        names.insert(quoted_names::shownName(text));
    ASSERT_TRUE(names.contains(u("发送/接收")));
    int questions = 0;
    const QStringList unknown =
        quoted_names::unknownNames(u(DATA_SOURCE_DIR), u("39[0-9][0-9]01.txt"), names, &questions);
    EXPECT_GE(questions, 2);
    EXPECT_TRUE(unknown.isEmpty()) << "neither on the mail client's pictures nor a text of the question:\n"
                                   << unknown.join(u("\n")).toStdString();
}
