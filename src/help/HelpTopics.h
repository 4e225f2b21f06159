#pragma once
// The texts of the help window as data: each topic and each tutorial step is
// an ordered list of styled runs that the window appends one by one.

#include <QString>

#include <span>

namespace velmora::help {

struct HelpRun {
    // The run opens a new paragraph: two carriage returns go in front of its text.
    bool paragraph;
    // One of the help window's style names ("None", "Bold", "Underline", "Italic", "Colour").
    const char *style;
    // UTF-8; blanks at either end belong to the text, runs are joined with nothing between.
    const char *text;
};

using HelpRuns = std::span<const HelpRun>;

struct HelpTopic {
    HelpRuns runs;
    // Whether the "Project" button stays offered after this topic is shown.
    bool offersTutorial;
};

// The text the Front Page's request shows first: how to use the help.
HelpRuns helpOnHelp();
// The basic help of a page's code; a code no page uses has no runs and offers the tutorial.
HelpTopic basicHelpTopic(int code);
// The tutorial step of a page's code; none for a code without one.
HelpRuns tutorialStep(int code);

// The text a run appends, with its paragraph mark as two carriage returns.
QString runText(const HelpRun &run);

} // namespace velmora::help
