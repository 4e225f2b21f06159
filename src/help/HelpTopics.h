#pragma once
// The texts of the help window as data: each topic and each tutorial step is
// an ordered list of styled pieces that the window appends one by one.

#include <QString>

#include <span>

namespace velmora::help {

struct HelpPiece {
    // The piece opens a new paragraph: two carriage returns go in front of its text.
    bool paragraph;
    // One of the help window's style names ("None", "Bold", "Underline", "Italic", "Colour").
    const char *style;
    // UTF-8; blanks at either end belong to the text, pieces are joined with nothing between.
    const char *text;
};

using HelpPieces = std::span<const HelpPiece>;

struct HelpTopic {
    HelpPieces pieces;
    // Whether the "Project" button stays offered after this topic is shown.
    bool offersTutorial;
};

// The text the Front Page's request shows first: how to use the help.
HelpPieces helpOnHelp();
// The basic help of a page's code; a code no page uses has no pieces and offers the tutorial.
HelpTopic basicHelpTopic(int code);
// The tutorial step of a page's code; none for a code without one.
HelpPieces tutorialStep(int code);

// The text a piece appends, with its paragraph mark as two carriage returns.
QString pieceText(const HelpPiece &piece);

} // namespace velmora::help
