#include "diary/AppointHistWin.h"

#include "common/ListModel.h"
#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"
#include "platform/Dialogs.h"
#include "students/ShownStudent.h"
#include "ui_AppointHistWin.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

namespace velmora {

namespace {

constexpr int kDateColumn = 0;
constexpr int kKeyColumn = 1;

// The name the Student Details page shows, as the search looks for it.
QString shownFullName()
{
    ShownStudent *hub = shownStudentIfOpen();
    return hub ? hub->firstName() + QLatin1Char(' ') + hub->lastName() : QString();
}

} // namespace

AppointHistWin::AppointHistWin() : m_ui(std::make_unique<Ui::AppointHistWinForm>())
{
    m_ui->setupUi(content());
    // The window keeps the application's menu bar: it carries none of its
    // own. It blocks no other window: the diary a double-click opens must
    // take the user's typing while the list stays beside it.
    setUp({.title = QStringLiteral("Appointment History"),
           .width = 307,
           .height = 494,
           .kind = WindowKind::MovableModal,
           .menuBar = false});

    m_ui->StaticText1->setText(
        QStringLiteral("The Search box  is  for a partial name i.e. \"Rufus\" All Students who's name begin with "
                       "\"Rufus\" will be listed.\n\nDouble clicking on the highlighted date will open the "
                       "Scheduler at the required date."));

    QTableWidget *list = m_ui->appointListbox;
    list->setColumnCount(2);
    list->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("DateSeconds")});
    list->verticalHeader()->hide();
    list->setTabKeyNavigation(false); // Tab goes on to "Close", the selected date stays
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setStretchLastSection(false);
    // The key column only orders the rows; the dates are never ordered by their text.
    list->setColumnWidth(kDateColumn, list->viewport()->width());
    list->setColumnWidth(kKeyColumn, 0);
    // The list orders its rows itself: a heading press is the handler's.
    list->setSortingEnabled(false);
    list->horizontalHeader()->setSectionsClickable(true);
    list->horizontalHeader()->setSortIndicatorShown(false);
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &AppointHistWin::appointListbox_HeaderPressed);
    list->viewport()->installEventFilter(this);

    connect(m_ui->Buttonclose, &QPushButton::clicked, this, &AppointHistWin::Buttonclose_Action);
    connect(m_ui->SearchNamebttn, &QPushButton::clicked, this, &AppointHistWin::SearchNamebttn_Action);
    connect(m_ui->fullNameFld, &QLineEdit::textChanged, this, [this] { fullNameFld_TextChange(); });
}

AppointHistWin::~AppointHistWin()
{
    m_ui->appointListbox->viewport()->removeEventFilter(this);
}

void AppointHistWin::Event_Open()
{
    for (int column : {kDateColumn, kKeyColumn})
        if (QTableWidgetItem *heading = m_ui->appointListbox->horizontalHeaderItem(column))
            heading->setTextAlignment(Qt::AlignCenter);
    m_ui->appointListbox->setColumnWidth(kDateColumn, m_ui->appointListbox->viewport()->width());
    show();
}

bool AppointHistWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->appointListbox->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        appointListbox_DoubleClick();
    return Window::eventFilter(watched, event);
}

// ---- The searches ----

void AppointHistWin::setName(const QString &name)
{
    // Writing the field from here must not run its change handler again.
    m_settingName = true;
    m_ui->fullNameFld->setText(name);
    m_settingName = false;
}

void AppointHistWin::handName(const QString &fullName)
{
    setName(fullName);
    m_ui->fullNameFld->setVisible(true);
    m_ui->SearchNamefld->clear();
    if (search(fullName) && m_ui->appointListbox->rowCount() > 0)
        m_ui->appointListbox->selectRow(0);
}

void AppointHistWin::fullNameFld_TextChange()
{
    if (m_settingName)
        return;
    // The field always names the student the Student Details page shows: a
    // typed change is put back, and that student is searched again.
    const QString name = shownFullName();
    setName(name);
    if (search(name) && m_ui->appointListbox->rowCount() > 0)
        m_ui->appointListbox->selectRow(0);
}

void AppointHistWin::SearchNamebttn_Action()
{
    m_ui->appointListbox->setRowCount(0);
    const QString text = m_ui->SearchNamefld->text();
    // A typed search is nobody's history: the diary's strip names nobody.
    const bool diaryWasOpen = DiaryWindow::ifOpen() != nullptr;
    DiaryWindow::instance()->clearLastViewed();
    if (!diaryWasOpen)
        showInFront(); // the new diary came up over the list the user is searching
    m_ui->fullNameFld->setVisible(false);
    search(text);
}

bool AppointHistWin::search(const QString &text)
{
    QTableWidget *list = m_ui->appointListbox;
    list->clearSelection();
    list->setRowCount(0);
    const auto found = DiaryStore::datesHolding(text);
    if (!found) {
        Dialogs::current().message(
            QStringLiteral("The diary could not be searched, so no dates can be listed."));
        return false;
    }
    list->setRowCount(int(found->size()));
    for (int row = 0; row < int(found->size()); ++row) {
        const DiaryStore::FoundDate &date = (*found)[size_t(row)];
        auto *shown = new QTableWidgetItem(date.text);
        shown->setTextAlignment(Qt::AlignCenter);
        list->setItem(row, kDateColumn, shown);
        // The key is held as a number, so the rows order as the days do.
        auto *key = new QTableWidgetItem;
        key->setData(Qt::DisplayRole, qint64(date.date.startOfDay().toSecsSinceEpoch()));
        key->setTextAlignment(Qt::AlignCenter);
        list->setItem(row, kKeyColumn, key);
    }
    return true;
}

void AppointHistWin::appointListbox_HeaderPressed(int column)
{
    if (column != kKeyColumn)
        m_ui->appointListbox->sortItems(kKeyColumn, Qt::DescendingOrder);
}

int AppointHistWin::listIndex() const
{
    return selectedRow(m_ui->appointListbox);
}

// ---- Into the diary, and away ----

void AppointHistWin::appointListbox_DoubleClick()
{
    const int row = listIndex();
    if (row < 0)
        return;
    const QString date = m_ui->appointListbox->item(row, kDateColumn)->text();
    DiaryWindow *diary = DiaryWindow::instance();
    // The diary keeps the page it shows before it moves; when it cannot, it
    // says so and stays where it is.
    diary->handDate(date);
    diary->openedFromHistory();
    diary->showInFront();
}

void AppointHistWin::Buttonclose_Action()
{
    // Closing never opens a diary; an open one keeps its page as it closes.
    // A diary that cannot keep its page stays, and said why: so does this list.
    if (DiaryWindow *diary = DiaryWindow::ifOpen(); diary && !diary->close())
        return;
    close(); // this window is gone after this: only the hub is touched from here on
    if (ShownStudent *hub = shownStudentIfOpen())
        hub->refresh();
}

} // namespace velmora
