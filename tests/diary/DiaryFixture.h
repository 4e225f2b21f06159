#pragma once
// The diary on a database file the test fills: open it (from the hub or on
// its own), type into its boxes, press its buttons and read back what the
// file holds with plain SQL.

#include "../students/HubFixture.h"

#include "diary/Calendar.h"
#include "diary/DiaryWindow.h"

#include <QTextEdit>
#include <QTimer>

namespace velmora::test {

// The boxes in the order of the table's page columns.
inline const QStringList kBoxNames = {
    "SixAMField",   "SevenAMField",  "EightAMField", "NineAMField", "TenAMField",   "ElevenAMField",
    "TwelveAMField", "OnePMField",    "TwoPMField",   "ThreePMField", "FourPMField", "FivePMField",
    "SixPMField",   "SevenPMField",  "EightPMField", "ninePMField", "MemosField",
};
inline const QStringList kPageColumns = {
    "SixAM", "SevenAM", "EightAM", "NineAM", "TenAM",   "ElevenAM", "TwelveAM", "OnePM", "TwoPM",
    "ThreePM", "FourPM", "FivePM", "SixPM", "SevenPM", "EightPM", "NinePM",   "Memos",
};

class DiaryTest : public HubTest {
protected:
    void TearDown() override
    {
        if (Calendar *calendar = Calendar::ifOpen())
            calendar->close();
        HubTest::TearDown();
    }

    // The diary opened by itself (no hub), in front and active.
    DiaryWindow *openDiary() { return openPage<DiaryWindow>(); }

    static DiaryWindow *diary() { return DiaryWindow::ifOpen(); }

    template <class T = QWidget>
    static T *onDiary(const QString &name, const std::source_location &where = std::source_location::current())
    {
        return control<T>(DiaryWindow::ifOpen(), name, where);
    }
    static QTextEdit *box(const QString &name) { return onDiary<QTextEdit>(name); }

    // Types at the end of a box, as the user clicks into it and types.
    static void typeInto(const QString &name, const QString &text)
    {
        QTextEdit *target = box(name);
        target->setFocus(Qt::MouseFocusReason);
        target->moveCursor(QTextCursor::End);
        QTest::keyClicks(target, text);
    }

    static void pressOnDiary(const QString &button) { press(onDiary<QPushButton>(button)); }

    static QString key() { return onDiary<QLineEdit>("Fieldshortdate")->text(); }

    // The stored rows of a date, every column, with plain SQL.
    std::vector<QStringList> storedPages(const QString &date) const
    {
        return file().rows(QStringLiteral("SELECT Date, %1 FROM DiaryDB WHERE Date = '%2' COLLATE NOCASE")
                               .arg(kPageColumns.join(", "), date));
    }
    int pageCount() const { return count("DiaryDB"); }

    void addPage(const QString &date, const QString &column, const QString &text)
    {
        file().exec(QStringLiteral("INSERT INTO DiaryDB (Date, %1) VALUES ('%2', '%3');").arg(column, date, text));
    }

    // A trigger that makes the database refuse every new diary row.
    void refuseNewPages() const
    {
        file().exec("CREATE TRIGGER refuse BEFORE INSERT ON DiaryDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    void acceptNewPages() const { file().exec("DROP TRIGGER refuse;"); }

    // Runs `act` once the modal calendar is up, while `trigger` waits in it.
    static void whileCalendarOpen(const std::function<void(Calendar *)> &act, const std::function<void()> &trigger)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            Calendar *calendar = Calendar::ifOpen();
            ASSERT_NE(calendar, nullptr);
            acted = true;
            act(calendar);
        });
        trigger();
        settle();
        EXPECT_TRUE(acted);
    }
};

inline const QString kDiaryNotSaved = QStringLiteral("The diary page could not be saved, so it stays on screen.");
inline const QString kDiaryNotRead = QStringLiteral("The diary page could not be read from the database.");
inline const QString kDiaryCannotKeep =
    QStringLiteral("The database file cannot be changed, so what was typed on this diary page was not kept.");

} // namespace velmora::test
