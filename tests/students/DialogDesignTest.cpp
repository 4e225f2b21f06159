// The find dialog, the shared notice, the shared confirm-and-delete dialog
// and Students at a Glance as designed: their captions, which fields take
// typing, the colours their layouts name and the Tab order, read off the
// built windows.
#include "HubFixture.h"

#include "Design.h"

#include "students/SelectionWindow.h"

namespace velmora::test {
namespace {

class DialogDesignTest : public HubTest {
protected:
    void TearDown() override
    {
        kit::closeIfOpen<SelectionWindow>();
        HubTest::TearDown();
    }
};

const Designed kFindDialog[] = {
    coloured("StaticText2",
             "Enter as much or as little of the Last Name as you can recall. ie. 'Zol' will return 'Zolman' and "
             "'Vard ' will return 'Vardell'.",
             kBlack),
    coloured("StaticText1", "Enter last name here:", kBlack),
    {"FindField", "", Editing::Editable, kBlack, kWhite},
    {"ClearButton", "Clear"},
    {"FindButton", "Find"},
    {"CancelButton", "Cancel"},
};

TEST_F(DialogDesignTest, TheFindDialogShowsItsDesignedTextsColoursAndTabOrder)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    press(onHub<QPushButton>("FindButton"));
    FindDialog *find = kit::opened<FindDialog>("find dialog");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->windowTitle(), "Find Client");
    expectDesigned(find, kFindDialog);
    // The hint, the label and the rules take no focus.
    expectTabOrder(find, {"FindField", "ClearButton", "FindButton", "CancelButton"});
}

// With a code no page sends, the notice keeps the texts it was designed with.
const Designed kNotice[] = {
    coloured("StaticText8", "You must select an item from the list in order to perform that operation.", kBlack),
    {"PushButton1", "OK"},
    coloured("StaticText7", "", kBlack),
};

TEST_F(DialogDesignTest, TheNoticeShowsItsDesignedTextsColoursAndTabOrder)
{
    openHub();
    SelectionErrorDialog *notice = SelectionErrorDialog::open(CallerNone);
    EXPECT_EQ(notice->windowTitle(), "Help Guide");
    expectDesigned(notice, kNotice);
    // "OK" is all that takes the focus: Tab stays on it.
    expectTabOrder(notice, {"PushButton1"});
}

// Every control of the dialog writes in black; the question and the
// explanation are set for each code as it opens.
const Designed kConfirmation[] = {
    {"YesButton", "Yes", Editing::Unchecked, kBlack},
    {"NoButton", "No", Editing::Unchecked, kBlack},
    coloured("StaticText7", nullptr, kBlack),
    coloured("StaticText8", nullptr, kBlack),
};

TEST_F(DialogDesignTest, TheConfirmationShowsItsDesignedTextsColoursAndTabOrder)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    press(onHub<QPushButton>("DeleteClientButton"));
    DeleteClientDialog *confirm = kit::opened<DeleteClientDialog>("confirmation");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->windowTitle(), "Confirmation");
    expectDesigned(confirm, kConfirmation);
    // The question, the explanation and the rules take no focus.
    expectTabOrder(confirm, {"YesButton", "NoButton"});
}

const Designed kGrid[] = {
    {"PrevButton", "Prev"},
    {"NextButton", "Next"},
    {"CloseButton4", "Close"},
    coloured("StaticText1", "Student Details and Selection List", 0x4e095f),
    {"PushButton1", "Display This Selected Record"},
    coloured("StaticText2", "Click on the grey bar on the top of the column to sort in respective order", 0xff0000),
    {"TopButton1", "Top"},
    {"BottomButton1", "Bottom"},
};

TEST_F(DialogDesignTest, StudentsAtAGlanceShowsItsDesignedTextsColoursAndTabOrder)
{
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Baker", "Bo");
    openHub();
    press(onHub<QPushButton>("AtaGlancebttn"));
    SelectionWindow *grid = kit::opened<SelectionWindow>("students at a glance");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Client Selection List");
    expectDesigned(grid, kGrid);
    // The grid stands between "Close" and "Display This Selected Record"; the labels take no focus.
    expectTabOrder(grid, {"PrevButton", "NextButton", "CloseButton4", "SelectionTable", "PushButton1", "TopButton1",
                          "BottomButton1"});
}

} // namespace
} // namespace velmora::test
