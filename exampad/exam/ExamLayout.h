#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The exam window's resize layout. Sizes and results are logical pixels;
// its twips of a 96-dpi screen are multiplied by ScaleX or ScaleY, as the
// window has always been laid out.
namespace exampad::exam {

// Where the status line LblState stands, in twips: the exam picture keeps
// its text readable there.
inline constexpr double StatusLeft = 3480;
inline constexpr double StatusTop = 7080;

struct ExamLayoutInput
{
    // The window's outer size: the bottom margins below allow for its title
    // bar, menu bar and borders.
    QSize outer;
    // The self-sizing labels as they are now.
    QSize examinee; // LblKs
    QSize title;    // Label1
    QSize subtitle; // Label3
    QSize company;  // Label2
    double scaleX = 1;
    double scaleY = 1;
};

struct ExamLayout
{
    QRect topBar;           // Frame1
    QRect progressRow;      // Frame2
    QRect shadowEdge;       // Shape1, inside Frame1
    QRect lightEdge;        // Shape2, inside Frame1
    int topBarLabelTop = 0; // LblKs and LblTime, inside Frame1
    QRect report;           // Text1
    QRect picture;          // Image1
    QPoint title;           // Label1
    QPoint subtitle;        // Label3
    QPoint company;         // Label2
};

ExamLayout examLayout(const ExamLayoutInput &in);

} // namespace exampad::exam
