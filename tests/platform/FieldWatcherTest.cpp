// The watcher behind the pages whose fields save themselves when left: what
// counts as an edit, when a field's leave runs, and the save of the field
// being edited when a page acts in a window that may not be active.
#include "ProgramFixture.h"

#include "platform/FieldWatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace velmora::test {
namespace {

// A page of two watched lines, a watched text box and an unwatched button;
// each leave counts its runs.
class FieldWatcherTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        page = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(page.get());
        for (QWidget *w : std::initializer_list<QWidget *>{first = new QLineEdit, second = new QLineEdit,
                                                           notes = new QTextEdit, button = new QPushButton("Go")})
            layout->addWidget(w);
        watcher = std::make_unique<FieldWatcher>(edited);
        for (QWidget *field : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                               static_cast<QWidget *>(notes)})
            watcher->watch(field, [this, field] { ++leaves[field]; });
        activate(page.get());
    }

    void TearDown() override
    {
        watcher.reset();
        page.reset();
        ProgramTest::TearDown();
    }

    bool edited = false;
    std::map<QWidget *, int> leaves;
    std::unique_ptr<QWidget> page;
    std::unique_ptr<FieldWatcher> watcher;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QTextEdit *notes = nullptr;
    QPushButton *button = nullptr;
};

TEST_F(FieldWatcherTest, KeysAndPastesAreEditsButTextLoadedByCodeIsNot)
{
    struct Case {
        const char *name;
        std::function<void()> act;
        bool edits;
    };
    const Case cases[] = {
        {"key in a line", [this] { QTest::keyClick(first, Qt::Key_A); }, true},
        // A key that changes nothing still counts, as every key does.
        {"arrow key", [this] { QTest::keyClick(second, Qt::Key_Left); }, true},
        {"key in the text box", [this] { QTest::keyClick(notes, Qt::Key_A); }, true},
        {"paste into a line",
         [this] {
             QApplication::clipboard()->setText("pasted");
             first->paste();
         },
         true},
        {"text box changed by code", [this] { notes->setPlainText("changed"); }, true},
        // As an input method's commit or an accessibility tool sets it.
        {"line set without keys", [this] { second->setText("given"); }, true},
        {"input method commit",
         [this] {
             second->setFocus(Qt::OtherFocusReason);
             QInputMethodEvent commit;
             commit.setCommitString("\u00e9t\u00e9");
             QApplication::sendEvent(second, &commit);
         },
         true},
        {"loading",
         [this] {
             const FieldWatcher::Loading loading(*watcher);
             first->setText("loaded");
             notes->setPlainText("loaded notes");
             notes->clear();
         },
         false},
        {"key in an unwatched button", [this] { QTest::keyClick(button, Qt::Key_A); }, false},
    };
    for (const Case &c : cases) {
        edited = false;
        for (QWidget *field : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                               static_cast<QWidget *>(notes), static_cast<QWidget *>(button)})
            field->setFocus(Qt::MouseFocusReason);
        c.act();
        EXPECT_EQ(edited, c.edits) << c.name;
    }
}

TEST_F(FieldWatcherTest, TheLoadingGuardEndsWithItsScope)
{
    {
        const FieldWatcher::Loading outer(*watcher);
        {
            const FieldWatcher::Loading inner(*watcher);
        }
        notes->setPlainText("still loading");
        EXPECT_FALSE(edited);
    }
    notes->setPlainText("typed after");
    EXPECT_TRUE(edited);
}

TEST_F(FieldWatcherTest, LeavingAFieldRunsItsLeaveOnce)
{
    first->setFocus(Qt::MouseFocusReason);
    second->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(leaves[first], 1);
    EXPECT_EQ(leaves[second], 0);
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(leaves[second], 1);
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(leaves[notes], 1);
    EXPECT_EQ(leaves[first], 1);
}

TEST_F(FieldWatcherTest, AFieldIsUnsavedFromItsEditUntilThePageKeepsIt)
{
    {
        const FieldWatcher::Loading loading(*watcher);
        first->setText("loaded");
    }
    EXPECT_FALSE(watcher->isUnsaved(first));
    // An arrow key is an edit of the page but changes no text of the field.
    QTest::keyClick(first, Qt::Key_Left);
    EXPECT_FALSE(watcher->isUnsaved(first));
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_TRUE(watcher->isUnsaved(first));
    EXPECT_FALSE(watcher->isUnsaved(second));
    EXPECT_FALSE(watcher->isUnsaved(button)); // not watched

    // Only the fields still unsaved are saved again, and the answer says
    // whether any is left unsaved.
    leaves.clear();
    notes->setPlainText("typed");
    EXPECT_FALSE(watcher->saveUnsaved());
    EXPECT_EQ(leaves[first], 1);
    EXPECT_EQ(leaves[notes], 1);
    EXPECT_EQ(leaves[second], 0);
    watcher->setUnsaved(first, false);
    watcher->setUnsaved(notes, false);
    EXPECT_TRUE(watcher->saveUnsaved());
    EXPECT_EQ(leaves[first], 1);
}

TEST_F(FieldWatcherTest, AFocusOutToAPopupOrAnotherWindowIsNotLeaving)
{
    struct Case {
        Qt::FocusReason reason;
        int leaves;
    };
    const Case cases[] = {
        {Qt::PopupFocusReason, 0}, {Qt::MouseFocusReason, 1}, {Qt::TabFocusReason, 1},
        {Qt::ActiveWindowFocusReason, 0}, {Qt::OtherFocusReason, 1},
    };
    for (const Case &c : cases) {
        leaves.clear();
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(first, &out);
        EXPECT_EQ(leaves[first], c.leaves) << c.reason;
    }
}

TEST_F(FieldWatcherTest, LeaveFocusedSavesTheFocusedFieldOnceInAnActiveWindow)
{
    second->setFocus(Qt::MouseFocusReason);
    leaves.clear();
    watcher->leaveFocused();
    EXPECT_EQ(leaves[second], 1);
    EXPECT_EQ(leaves[first] + leaves[notes], 0);
    EXPECT_FALSE(second->hasFocus());
    // Nothing is left once the focus is off the fields.
    watcher->leaveFocused();
    button->setFocus(Qt::MouseFocusReason);
    watcher->leaveFocused();
    EXPECT_EQ(leaves[second], 1);
    EXPECT_EQ(leaves[first] + leaves[notes], 0);
}

TEST_F(FieldWatcherTest, LeaveFocusedSavesTheFocusedFieldInAWindowThatIsNotActive)
{
    notes->setFocus(Qt::MouseFocusReason);
    QWidget other;
    activate(&other);
    ASSERT_FALSE(page->isActiveWindow());
    ASSERT_EQ(page->focusWidget(), notes);
    ASSERT_FALSE(notes->hasFocus());
    leaves.clear();
    watcher->leaveFocused();
    EXPECT_EQ(leaves[notes], 1);
    EXPECT_EQ(leaves[first] + leaves[second], 0);
    EXPECT_EQ(page->focusWidget(), nullptr);
    // The field is no longer the one being edited.
    watcher->leaveFocused();
    EXPECT_EQ(leaves[notes], 1);
}

TEST_F(FieldWatcherTest, NoLeaveRunsOnceTheWatcherIsGone)
{
    first->setFocus(Qt::MouseFocusReason);
    leaves.clear();
    // As when a page is taken down: the watcher goes before the fields.
    watcher.reset();
    second->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(second, Qt::Key_A);
    page.reset();
    EXPECT_TRUE(leaves.empty());
    EXPECT_FALSE(edited);
}

} // namespace
} // namespace velmora::test
