// The help window and the About window as designed: their captions, the
// colours their layouts name, the help text that takes no typing and the Tab
// order, read off the built windows.
#include "HelpTestSupport.h"

#include "Design.h"

#include "common/Application.h"
#include "help/AboutBox.h"

namespace velmora::test {
namespace {

class HelpDesignTest : public HelpTest {};

// Asked from the invoice form, whose page has no help area: the heading
// keeps its designed colour.
const Designed kHelpWindow[] = {
    coloured("HelpLabel", "Basic Help", 0xcc3300),
    {"HelpField", nullptr, Editing::ReadOnly, kBlack, kWhite},
    {"BasicHelp", "Basic Help"},
    {"ProjectButton", "Project"},
    {"CloseButton8", "Close"},
};

TEST_F(HelpDesignTest, TheHelpWindowShowsItsDesignedTextsColoursAndTabOrder)
{
    HelpWindow *help = openHelp(CallerNewInvoice);
    ASSERT_NE(help, nullptr);
    expectDesigned(help, kHelpWindow);
    // "Basic Help" and "Project" take turns, so only one of them takes the
    // focus at a time; the heading takes none.
    expectTabOrder(help, {"ProjectButton", "CloseButton8", "HelpField"});
    press(helpButton(help, "ProjectButton"));
    expectTabOrder(help, {"BasicHelp", "CloseButton8", "HelpField"});
}

constexpr int kContact = 0x0000f4;
constexpr int kMaker = 0x0000ff;

const Designed kAboutWindow[] = {
    coloured("StaticText6", "Mail:", kBlack),
    coloured("StaticText4", "Fax:", kBlack),
    coloured("StaticText3", "EMail:", kBlack),
    coloured("WebText", nullptr, kContact),
    coloured("StaticText2", "Web:", kBlack),
    coloured("EMailText", nullptr, kContact),
    coloured("StaticText5", nullptr, kBlack),
    coloured("StaticText1", nullptr, kContact),
    coloured("StaticText7", nullptr, kContact),
    coloured("StaticText8", "Korrin Software", kMaker),
    coloured("StaticText9", nullptr, kMaker),
    {"PushButton2", "Close"},
};

TEST_F(HelpDesignTest, TheAboutWindowShowsItsDesignedTextsAndColours)
{
    AboutBox *about = AboutBox::instance();
    about->showInFront();
    EXPECT_EQ(about->windowTitle(), "About Velmora ");
    expectDesigned(about, kAboutWindow);
}

} // namespace
} // namespace velmora::test
