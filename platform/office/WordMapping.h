#pragma once

#include <QString>
#include <QStringView>

// The fixed tables that turn the office's numbers into Word's. Inputs are the
// office's own values (lengths in 1/100 mm, colours 0xRRGGBB with -1 for
// automatic, its enumeration numbers); outputs are what Word reports for the
// same file.
namespace platform::office::mapping {

// 1/100 mm to points on Word's twip grid: without the snap, 9 pt stored as
// 318 would read 9.014 and fail an exact check.
double pointsFromHundredthMm(double hundredthMm);
// A size in points to the twip grid.
double snapToTwips(double points);
// 0xRRGGBB to &HBBGGRR; -1 (automatic or transparent) to WdColorAutomatic.
int wordColor(qint32 officeColor);

// FontUnderline plus word mode to WdUnderline.
int wordUnderline(int fontUnderline, bool wordMode);
// FontEmphasis to WdEmphasisMark.
int wordEmphasisMark(int fontEmphasis);
// ParagraphAdjust of the paragraph and of its last line to WdParagraphAlignment.
int wordAlignment(int paragraphAdjust, int lastLineAdjust);

struct LineSpacing
{
    bool supported = false;
    double points = 0;
    int rule = 0; // WordLineSpacingRule
};
// LineSpacing {Mode, Height}: proportional heights are percent, the others
// 1/100 mm.
LineSpacing wordLineSpacing(int mode, int height);

// A programmatic paragraph style name to Word's local name of the built-in
// style; other styles keep their name.
QString wordStyleName(QStringView officeName);

// Page size in 1/100 mm to WdPaperSize, either orientation, within 1 mm.
int wordPaperSize(int width, int height);

// BorderLine2 line style and width (1/100 mm) to WdLineStyle.
int wordBorderLineStyle(int borderLineStyle, int lineWidth);
// A border width in 1/100 mm to WdLineWidth (eighths of a point, on Word's
// steps 2, 4, 6, 8, 12, 18, 24, 36, 48).
int wordBorderLineWidth(int lineWidth);
// The width Word gives a border (1/100 mm) from BorderLine2's style, its
// width and its outer line, inner line and gap: a double line's is one
// line's, where the office keeps all three; a thin-thick or thick-thin one's
// is the line or the gap the office gave Word's width.
int wordBorderWidthOfLines(int borderLineStyle, int lineWidth, int outer, int inner, int distance);

// HoriOrientation of a table to WdRowAlignment.
int wordRowAlignment(int horiOrient);
// VertOrientation of a cell to WdCellVerticalAlignment.
int wordCellVerticalAlignment(int vertOrient);

// Shape wrapping: AnchorType, WrapTextMode, Opaque, contour and its side to
// WdWrapType; WrapTextMode to WdWrapSideType.
int wordWrapType(bool asCharacter, int wrapMode, bool opaque, bool contour, bool contourOutside);
int wordWrapSide(int wrapMode);
// HoriOrientation / VertOrientation other than NONE to the wdShape...
// constant; 0 when the shape is placed by position.
double wordShapeHorizontal(int horiOrient);
double wordShapeVertical(int vertOrient);

// A drawing shape's LineStyle and LineDash to MsoLineDashStyle.
struct LineDash
{
    int style = 0; // DashStyle
    int dots = 0;
    int dotLength = 0;
    int dashes = 0;
    int dashLength = 0;
    int distance = 0;
};
int msoDashStyle(int lineStyle, const LineDash &dash, int lineWidth);
// A frame border's BorderLineStyle to MsoLineStyle.
int msoFrameLineStyle(int borderLineStyle);

// True when the text holds a character the office formats with its Asian
// font set (Han, kana, hangul, CJK punctuation and full-width forms).
bool hasAsianText(QStringView text);

// Font.Name of text holding Chinese, the same in Word, Excel and
// PowerPoint: its Asian font name, unless that is only the office's own
// default (`officeDefault`, the name it fills in when the file names no
// Asian font), where Office would show the font the file did name, the
// Western one. A range mixing Chinese and other text counts as Chinese:
// its name is the Asian one by this rule; an Asian name that differs within
// the range, or a fallen-back Western name that does, reads as mixed.
// Names compare without "Name;AltName" tails; an empty `officeDefault`
// keeps every Asian name.
QString chineseTextFontName(const QString &western, const QString &asian, const QString &officeDefault);
// Whether `asian` is only the office's own default Asian font name.
bool asianFontNotGiven(const QString &asian, const QString &officeDefault);

} // namespace platform::office::mapping
