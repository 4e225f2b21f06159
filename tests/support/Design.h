#pragma once
// A page's design as its layout tables give it, checked on the built window:
// each control's text, whether a field takes typing, its text or fill
// colour, and the way the Tab key goes through the controls. The expected
// values are the tables' own; the window is only read.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <source_location>
#include <span>

class QLineEdit;

namespace velmora::test {

enum class Editing { Unchecked, ReadOnly, Editable };

// A colour the row does not check.
inline constexpr int kAnyColour = -1;

// One row of a layout table. The text is a label's or button's caption, a
// field's text, a pop-up's items joined by "|". The fill is checked on what
// the window draws: a filled rectangle's inside, a field's background.
struct Designed {
    const char *name;
    const char *text = nullptr; // nullptr: not checked
    Editing editing = Editing::Unchecked;
    int colour = kAnyColour; // the text's colour, 0xRRGGBB (a text area's or list's, its viewport's)
    int fill = kAnyColour;   // 0xRRGGBB
};

inline constexpr int kBlack = 0x000000;
inline constexpr int kWhite = 0xffffff;

// A row for a control that shows its text in a colour: a label, a heading.
constexpr Designed coloured(const char *name, const char *text, int colour)
{
    return {name, text, Editing::Unchecked, colour};
}
// A label with its caption, black unless the layout names another colour.
constexpr Designed label(const char *name, const char *text, int colour = kBlack)
{
    return coloured(name, text, colour);
}
// A one-line field or text area: black on white, taking typing or not.
constexpr Designed field(const char *name, const char *text = nullptr, Editing editing = Editing::Editable)
{
    return {name, text, editing, kBlack, kWhite};
}

// Checks each row against the window's control of that name.
void expectDesigned(const QWidget *window, std::span<const Designed> rows,
                    const std::source_location &where = std::source_location::current());

// Gives the first control the focus and presses Tab once for each control
// named: the focus must visit them in order and come back to the first.
void expectTabOrder(QWidget *window, const QStringList &order,
                    const std::source_location &where = std::source_location::current());

// The position in the field's text of the character drawn at its left edge:
// 0 when the field shows its text from the start.
int firstShownPosition(QLineEdit *field);

} // namespace velmora::test
