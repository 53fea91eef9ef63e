#pragma once

#include "exampad/shared/GlobalState.h"

#include <QAnyStringView>
#include <QString>
#include <QtGlobal>

#include <span>

// The exam window's fixed vocabularies: its menu bar, its progress row and
// which question each menu opens, in which window and under which caption.
namespace exampad::exam {

// Whether a menu entry is enabled before and after login. An entry that
// follows its menu is reachable exactly when its menu is.
enum class MenuState { On, Off, Follows };

struct MenuEntry
{
    const char *name; // the control's name; "" for a separator
    const char *caption;
    const char *parent; // "" for a menu of the bar
    MenuState beforeLogin;
    MenuState afterLogin;
};

// In menu-bar order, each menu followed by its items.
std::span<const MenuEntry> menuEntries();
const MenuEntry *menuEntry(QAnyStringView name);
// Before login only the login and help menus are open; after login every
// question and hand-in menu is, and the login menu is not.
bool menuEnabled(const MenuEntry &entry, bool loggedIn);

// The menus that login enables (and that the time-up locks again).
inline constexpr const char *QuestionMenus[] = {"mSel", "mBasic", "mNet", "mDazi"};

// The progress row: eleven labels, numbered as the form numbers them.
inline constexpr int ProgressLabelCount = 11;
inline constexpr quint32 ProgressRed = 0x0000FF;
inline constexpr quint32 ProgressGreen = 0x007E00;
inline constexpr quint32 ProgressLegend = 0x000080;
inline constexpr quint32 ProgressButtonText = 0x80000012u; // system button text
inline constexpr double ProgressTop = 120;
inline constexpr double ProgressPoints = 9;

struct ProgressLabel
{
    int index;
    const char *caption;
    double left; // twips
    quint32 colour;
    const char *opens; // the menu a click runs, "" for none
};

// The labels inside the brackets of the choice questions' caption: the
// answered and the unanswered count.
inline constexpr int AnsweredLabel = 2;
inline constexpr int UnansweredLabel = 10;

// In left-to-right order.
std::span<const ProgressLabel> progressLabels();
const ProgressLabel &progressLabel(int index);

enum class QuestionWindow { Select, Oper, Type };

struct QuestionOpening
{
    const char *menu;
    int row; // the question made current; 0 leaves CurTi alone
    QuestionWindow window;
    const char *caption;
    bool withStem; // caption & "[" & Stem & "]"
    int label;     // progress label turned green, -1 for none
};

std::span<const QuestionOpening> questionOpenings();
const QuestionOpening *questionOpening(QAnyStringView menu);
// The caption the opened window's LblCaption gets. The points in it are
// fixed texts, whatever the paper file gives.
QString openingCaption(const QuestionOpening &opening, const QuestionTable &table);

inline constexpr const char *TypingTimeUsedUp = "打字时间已用完";

} // namespace exampad::exam
