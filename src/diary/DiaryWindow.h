#pragma once
// The day diary ("Scheduler"): one page a date, sixteen hour boxes from six
// in the morning to nine at night and a memo box, kept in DiaryDB. The page
// is saved before every move to another date and when the window closes;
// only the user's edits mark it, so stepping through dates stores nothing.

#include "platform/Window.h"
#include "students/StudentStore.h"

#include <QDate>
#include <QList>

#include <memory>

class QTextEdit;

namespace Ui {
class DiaryWindowForm;
}

namespace velmora {

class PageGraphics;

class DiaryWindow : public Window, public SingleInstance<DiaryWindow> {
    Q_OBJECT
public:
    DiaryWindow();
    ~DiaryWindow() override;

    void Event_Open() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;

    // Fills the boxes from the stored page of the date shown. False when the
    // page could not be read: the user was told, and the boxes take no
    // typing until a page is read.
    bool LoadDiary();
    // Keeps the page shown when the user edited it, in one transaction.
    // False when it could not be kept: the user was told, and the page stays
    // on screen, still unsaved.
    bool SaveDiary();

    // Saves the page shown, then shows the page of that date. False when the
    // save or the read failed: the diary then stays where it was.
    bool showDate(const QDate &date);
    // A date text handed in by another page ("5-Mar-2010", any letter case):
    // saves, then shows that date; an empty text or one that names no date
    // moves nothing (the user is told).
    bool handDate(const QString &text);
    QDate date() const { return m_date; }
    QString pageKey() const;

    // The "Last viewed student" strip shows the student the Student Details
    // page shows (nobody when it is not open), or nobody.
    void showLastViewed();
    void clearLastViewed();

    // The appointment history showed this diary: it comes to the front
    // again when the diary closes.
    void openedFromHistory() { m_fromHistory = true; }

    // Draws the page shown on one sheet.
    void printPage(PageGraphics &page) const;

    // The controls' handlers.
    void DayPrevButton_Action();
    void DayNextButton_Action();
    void WeekPrevButton_Action();
    void WeekNextButton_Action();
    void MonthPrevButton_Action();
    void MonthNextButton_Action();
    // "Today's Date"
    void PushButton1_Action(); // today
    void Clabutton_Action();   // the calendar
    void PrintPageButton_Action();
    // "Schedule the above student to the selected Date and Time"
    void PushButton2_Action(); // book the last viewed student
    // "Save and close"
    void PushButton3_Action(); // save and close
    void gotolastnameBtt_Action();

    // The page holds edits not yet kept.
    bool TextChanged = false;
    // Set as a handed date is taken; nothing reads it.
    bool Valid = false;

    // Keeps the page before the window goes, however it is closed; a page
    // that cannot be kept holds the window open.
    bool mayLeave() override;

private:
    // Reads the page of that date and shows it; nothing changes when the read fails.
    bool goTo(const QDate &date);
    void setDate(const QDate &date);
    void showTexts(const QStringList &texts);
    // Lets a box show its text in its place: one without a blank in a long
    // run is broken anywhere, which lays out in a time that grows with its
    // length alone.
    static void fitWrap(QTextEdit *box, const QString &text);
    QStringList texts() const;
    // The hour box or the memo box that has the window's focus, or nullptr.
    QTextEdit *focusedBox() const;
    void step(int days);

    std::unique_ptr<Ui::DiaryWindowForm> m_ui;
    QList<QTextEdit *> m_boxes; // the sixteen hour boxes, then the memo
    QDate m_date;
    // The student of the strip, by its row: the booking writes to this one.
    StudentRow m_lastViewed;
    // The program is writing into the boxes: no edit of the user's.
    bool m_loading = false;
    bool m_fromHistory = false;
};

} // namespace velmora
