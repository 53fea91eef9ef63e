#pragma once

#include "platform/layout/Twips.h"

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

// Where everything lies on the mail client's four windows, in twips of a
// 96-dpi screen, named after the controls that stand there. The windows
// place their controls from these values and the picture generator draws
// the buttons, boxes and panes under them, so a picture cannot drift from
// its hotspot. Colours are &HBBGGRR values.
namespace mailsim::geometry {

// Twips and their pixels are the platform's (platform/layout/Twips.h).
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;
using platform::layout::wholePixels;

// Outer size minus client size that the message windows and the password
// dialog allow for their frame: their resize rules work on the outer size.
inline constexpr QSize NominalFrame(8, 30);

struct HotspotRow
{
    int index;
    TwipsRect rect;
};

// The main window, FrmMain.
namespace frmmain {

inline constexpr int FormWidth = 15360; // x ScaleY, like the height
inline constexpr int FormHeight = 8625;
inline constexpr quint32 BackColour = 0xF9D9C3;
// Tops on this window are measured from the frame's top; the window
// subtracts this, scaled, to get client coordinates.
inline constexpr int CaptionAllowance = 330;
// The client area the window shows, at scale 1.
inline constexpr QSize ClientSize(1024, 553);

// LblZHU(0..37), tops before the caption allowance.
inline constexpr int HotspotCount = 38;
inline constexpr std::array<TwipsRect, HotspotCount> LblZHU{{
    {2190, 7560, 345, 480}, // 0: small navigation button, fourth
    {150, 360, 825, 345},   // 1..7: menu-bar titles
    {960, 360, 825, 345},   {1785, 360, 825, 345},  {2625, 360, 825, 345},
    {3480, 360, 825, 345},  {4305, 360, 825, 345},  {5145, 360, 825, 345},
    {150, 780, 1065, 345},                                                  // 8: new mail
    {1200, 780, 180, 345},                                                  // 9: its drop arrow
    {1470, 795, 345, 345},                                                  // 10..12: small toolbar buttons
    {1815, 795, 345, 345},  {2160, 795, 345, 345},  {2595, 780, 1530, 345}, // 13: reply
    {4125, 780, 1320, 345},                                                 // 14: reply to all
    {5445, 780, 1050, 345},                                                 // 15: forward
    {6585, 780, 1470, 345},                                                 // 16: send/receive
    {8040, 780, 180, 345},                                                  // 17: its drop arrow
    {8310, 780, 930, 345},                                                  // 18
    {9240, 795, 345, 345},                                                  // 19
    {555, 1890, 1725, 240},                                                 // 20..23: folder pane, first group
    {555, 2130, 1725, 240}, {555, 2370, 1725, 240}, {555, 2610, 1725, 240},
    {555, 3285, 1725, 240}, // 24: second group's top entry
    {810, 3525, 1725, 240}, // 25..30: entries under 24
    {810, 3765, 1725, 240}, {810, 4005, 1725, 240}, {810, 4245, 1725, 240},
    {810, 4485, 1725, 240}, {810, 4725, 1725, 240}, {1875, 7560, 345, 480}, // 31: small navigation button, third
    {45, 5640, 2445, 495},                                                  // 32..35: large navigation buttons
    {45, 6120, 2445, 495},  {45, 6600, 2445, 495},  {45, 7080, 2445, 495},
    {1200, 7560, 345, 480}, // 36, 37: small navigation buttons, first and second
    {1545, 7560, 345, 480},
}};

// Client pixels at scale 1 of hotspot `index` (0..37).
QRect hotspotPixels(int index);

// The hotspots whose menus the window opens, and the toolbar button a drop
// arrow belongs to: its pictures and menu start at that button's left.
inline constexpr std::array<int, 9> MenuHotspots{1, 2, 3, 4, 5, 6, 7, 9, 17};
int dropArrowButton(int hotspot); // 9 -> 8, 17 -> 16, else the hotspot itself
// Hotspots without a hover picture: the folder entries.
inline constexpr int FirstFolderEntry = 20;
inline constexpr int LastFolderEntry = 30;
// Hotspots that switch the view; their view picture is "11" & NN & "00".
inline constexpr int FirstViewHotspot = 20;
inline constexpr int LastViewHotspot = 37;
// The hand pointer shows over these.
inline constexpr int FirstHandHotspot = 31;
inline constexpr int LastHandHotspot = 37;
// On release they change nothing.
inline constexpr std::array<int, 6> InertHotspots{0, 10, 11, 12, 18, 19};
// The unread-mail view's entry: releasing it keeps a read mail in the view.
inline constexpr int UnreadMailEntry = 21;
// The row the inbox views select.
inline constexpr int InboxViewRow = 2;

// How a view lays out the panes.
enum class ViewKind {
    Inbox,       // list box and reading pane, row 2 selected
    UnreadMail,  // row 6 and the reading pane
    SentItems,   // row 7 and the reading pane
    PictureOnly, // the view picture alone
};

struct ViewRow
{
    int hotspot;
    const char *name; // the caption is name & " - 邮件"
    ViewKind kind;
    bool cover; // LblFuGai shown over the folder entries
};

// The folder-name table, hotspots 20 to 37 in order.
std::span<const ViewRow> views();
const ViewRow *view(int hotspot);
inline constexpr const char *CaptionSuffix = " - 邮件";
inline constexpr const char *StartCaption = "收件箱 - 邮件";

// Controls on Picture1; tops before the caption allowance.
inline constexpr TwipsPoint ImgBack{45, 1215};
inline constexpr TwipsRect LblFuGai{0, 1440, 2535, 4215};
inline constexpr TwipsRect PicSHOUJBOX{2595, 1920, 4170, 6015};
inline constexpr TwipsRect PicMingXI{7245, 1320, 7965, 6615};
// The unread marks imgWeiDu(0..2) stand at these hotspots' left and top.
inline constexpr std::array<int, 3> imgWeiDuHotspots{21, 20, 28};

// The mail list: rows PicShouJian(0..7), inside PicSHOUJBOX but for rows 6
// and 7, which stand on Picture1 at the list box's corner.
inline constexpr int RowWidth = 4170;
inline constexpr int RowHeight = 585;
inline constexpr int RowZeroTop = 525;             // below the list box's heading
inline constexpr int RowOverlap = 15;              // x ScaleX: rows 0, 1 and the header overlap
inline constexpr TwipsPoint OuterRows{2595, 1590}; // rows 6 and 7; a client top, no allowance
// A row lower than this (x ScaleY) counts as empty.
inline constexpr int EmptyRowHeight = 30;
// Row labels, relative to the row; 9 points.
inline constexpr TwipsPoint blSJFjr{405, 75};
inline constexpr TwipsPoint blSJSJ{3360, 75};
inline constexpr TwipsPoint blSJZT{405, 330};
inline constexpr TwipsPoint blSJWeek{2550, 75};
inline constexpr int RowFontPoints = 9;
inline constexpr quint32 SubjectGrey = 0x7B7B7B;
inline constexpr quint32 SelectedText = 0xFFFFFF;

// The reading pane PicMingXI, relative to it; 宋体.
inline constexpr TwipsRect TxtZhuTi{210, 120, 7575, 345}; // 12 points
inline constexpr TwipsRect TxtFJR{210, 495, 7575, 345};   // 12 points
inline constexpr TwipsPoint Label1{225, 840};             // "收件人:", 9 points grey
inline constexpr TwipsRect TxtSJR{1020, 840, 6135, 255};
inline constexpr TwipsRect PicChaoSong{3960, 840, 3975, 270}; // top: that of Label1
inline constexpr TwipsPoint LblChaoSong{0, 0};                // "抄送:", in the strip
inline constexpr TwipsRect TxtChaoSong{600, 0, 3375, 225};    // in the strip
inline constexpr TwipsPoint LblFujian{225, 1170};             // "附件:"
inline constexpr int ImgFJRise = 45;                          // above LblFujian's top
inline constexpr TwipsPoint ImgFJ{900, 1170 - ImgFJRise};
inline constexpr TwipsRect TxtFuJian{1170, 1170, 4695, 255};
inline constexpr int Line1Top = 1440; // from Label1's left to Line1Right
inline constexpr int Line1Right = 7830;
inline constexpr TwipsRect TxtNR{240, 1560, 7575, 4935};
inline constexpr int PaneBigPoints = 12;
inline constexpr int PanePoints = 9;
inline constexpr quint32 CaptionGrey = 0x808080;

// The send/receive progress picture Picture2, at the client's top left;
// its hotspots LblP2(0..2): close, close, details.
inline constexpr std::array<TwipsRect, 3> LblP2{{
    {6930, 105, 495, 330},
    {5970, 540, 1380, 330},
    {5970, 990, 1380, 330},
}};
// The details button shows the other picture when the box is taller.
inline constexpr int DetailsButton = 2;
inline constexpr int DetailsToggleHeight = 3000;

} // namespace frmmain

// The reading window, FrmOpen.
namespace frmopen {

inline constexpr int FormWidth = 11520; // both x ScaleY
inline constexpr int FormHeight = 6000;
inline constexpr quint32 BackColour = 0x978780;
// The client area at scale 1: the form less the nominal frame.
inline constexpr QSize ClientSize(760, 370);

// LblZHU in Picture1; the other indices are parked.
std::span<const HotspotRow> hotspots();
std::optional<TwipsRect> hotspot(int index);
// Menu titles in their order on the bar.
inline constexpr std::array<int, 8> TitleOrder{1, 2, 3, 4, 5, 6, 0, 9};

// Header boxes in Picture1, 9 points on &HF0F0F0.
inline constexpr TwipsRect TxtFJR{1410, 990, 5775, 240};
inline constexpr TwipsRect TxtSJ{8520, 990, 2535, 240};
inline constexpr TwipsRect TxtTo{1410, 1290, 9495, 240};
inline constexpr TwipsRect TxtCC{1410, 1545, 9495, 240};
inline constexpr TwipsRect TxtSub{1410, 1800, 9495, 240};
inline constexpr int HeaderPoints = 9;
inline constexpr quint32 BoxBackColour = 0xF0F0F0;

// Picture2, the lower panel: the attachment row is its top 360 twips.
inline constexpr int Picture2TopWithAttachment = 2010;
inline constexpr int Picture2TopWithoutAttachment = 1650;
inline constexpr int AttachmentRowHeight = 360;
inline constexpr TwipsRect TxtFJ{1080, 105, 9495, 240};
inline constexpr TwipsPoint ImgFJ{780, 60};
inline constexpr TwipsPoint TxtBody{120, 510}; // size from the resize rules; 10 points
inline constexpr int BodyPoints = 10;
inline constexpr int BodyBottomMargin = 510;

// Strips that stretch the panels to the window's width.
inline constexpr int ImgBack0Height = 2070;   // behind Picture1
inline constexpr TwipsPoint ImgBack1{810, 0}; // in Picture2, behind the icon
inline constexpr int ImgBack1Height = AttachmentRowHeight;

} // namespace frmopen

// The compose window, FrmNew.
namespace frmnew {

inline constexpr int FormWidth = 11520; // both x ScaleY
inline constexpr int FormHeight = 6000;
inline constexpr quint32 BackColour = 0xF9DAC3;
inline constexpr QSize ClientSize(760, 370);

// LblZHU(1..28): 1 to 25 in Picture1, 26 to 28 in Picture2.
std::span<const HotspotRow> hotspots();
std::optional<TwipsRect> hotspot(int index);
inline constexpr int LastUpperHotspot = 25;
inline constexpr std::array<int, 11> MenuHotspots{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 21};
int dropArrowButton(int hotspot); // 12 -> 11, 21 -> 20, else the hotspot itself

// Text boxes, 10 points; TxtFJ underlined.
inline constexpr TwipsRect TxtTo{1620, 945, 9495, 240};
inline constexpr TwipsRect TxtCC{1620, 1305, 9495, 240};
inline constexpr TwipsRect TxtSub{1620, 1665, 9495, 240};
inline constexpr TwipsRect TxtFJ{1995, 105, 6735, 240}; // in Picture2
inline constexpr TwipsPoint TxtBody{120, 1080};         // in Picture2
inline constexpr TwipsPoint ImgFJ{1650, 75};            // in Picture2
inline constexpr int BoxPoints = 10;
inline constexpr int BodyBottomMargin = 510;

inline constexpr int Picture2TopWithAttachment = 1950;
inline constexpr int Picture2TopWithoutAttachment = 1530;

// Strips: ImgBack(0) and its end piece ImgBack(1) extend the upper panel,
// ImgBack(2) the lower panel's top; ImgBack(3) repeats the lower picture.
inline constexpr int UpperStripHeight = 1980;
inline constexpr int UpperStripRightMargin = 210;
inline constexpr int UpperEndWidth = 180;
inline constexpr int LowerStripHeight = 975;

} // namespace frmnew

// The send/receive password dialog, FrmDoing.
namespace frmdoing {

inline constexpr int FormWidth = 6075; // x ScaleY, like the height
inline constexpr int FormHeight = 3300;
inline constexpr quint32 BackColour = 0xF0F0F0;
inline constexpr QSize ClientSize(397, 190);
inline constexpr TwipsRect Text1{2190, 1515, 3135, 240};  // the password, 9 points
inline constexpr TwipsRect Label1{3000, 2265, 1140, 345}; // OK
inline constexpr TwipsRect Label2{4335, 2265, 1140, 345}; // Cancel

} // namespace frmdoing

} // namespace mailsim::geometry
