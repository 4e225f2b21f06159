// The benchmark: makes studios of 5, 20 and 40 years, drives every page on
// each through its own controls, measures beside it the page's floor (the best
// statements for the same result through the C API on a connection set up as
// the program's, and the page's own form for each window the step shows), the
// page's runs and the floor's in turn; times each page's first open in a new
// program of its own, the program's own peak memory with every page opened
// once, and the start-up of a new process beside a minimal Qt program; and
// prints the figures, median against median, beside the targets.
//
//   velmora_bench [--years 5,20,40] [--runs N] [--only TEXT] [--keep]
//                 [--perf CONTROL-FIFO ACK-FIFO]
//
// --years: the studio sizes to run; --runs: at most so many runs of each step
// (a quick check); --only: the operations whose name holds the text ("start-up"
// also takes the start of a new process; no run then opens every page, so
// the memory is not judged); --keep: the studios' program folders stay, for a
// look; --perf: profile only the timed steps, under
//   perf record --control fifo:CONTROL-FIFO,ACK-FIFO --delay=-1 -g velmora_bench ... --perf CONTROL-FIFO ACK-FIFO
// The benchmark runs itself as a child with --folder DIR and --first-open
// NAME or --every-page, on a copy of a studio's file there.
//
// Exits non-zero when a step did not do its work (so no figure times an empty
// step) or a studio could not be made, and, in a build made for timing (not
// a debug or sanitizer build, whose figures mean nothing and where every step
// is only checked for its work), when a target is missed on the 40-year studio.
#include "Bench.h"
#include "Drive.h"
#include "FloorWindow.h"
#include "StartUp.h"
#include "StatementClock.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace velmora::bench {

std::vector<Operation> allOperations()
{
    std::vector<Operation> all = studentOperations();
    for (auto *more : {&diaryOperations, &ledgerOperations, &invoiceOperations, &historyOperations,
                       &invoiceListOperations})
        for (Operation &op : more())
            all.push_back(std::move(op));
    return all;
}

namespace {

// The studio's last day, at a lesson hour: the date the pages show as today.
class StudioClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(kLastDay, QTime(10, 0)); }
};

// This process's peak memory, in MB (VmHWM); NAN where the system does not tell.
double peakOfThisProcessMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return NAN;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return NAN;
}

// A series of runs: the first apart, the median and spread of the rest (the
// warm repeats); of one run alone, that run.
struct Series {
    double first = NAN, median = NAN, low = NAN, high = NAN;
};

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? NAN : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Series seriesOf(const std::vector<double> &times)
{
    Series s;
    if (times.empty())
        return s;
    s.first = times.front();
    const std::vector<double> warm(times.size() > 1 ? times.begin() + 1 : times.begin(), times.end());
    s.median = median(warm);
    s.low = *std::min_element(warm.begin(), warm.end());
    s.high = *std::max_element(warm.begin(), warm.end());
    return s;
}

struct Figures {
    Series page, floor;
    // Of the floor's runs: the time in its statements, the rest went to its windows.
    Series floorSql;
    // A page's first open in a new program (NAN: not a page's open, or not run).
    double freshFirst = NAN;
    // Of the run nearest the median: the time in the page's statements and the costliest one.
    double statementsMs = NAN;
    StatementClock::Statement costliest;
    // The page's step wrote to the file: its figure ends in the commit's disk sync.
    bool syncs = false;
    QStringList wholeTableReads;
    bool floorSorts = false;
    QString failure;
    int students = 0, invoices = 0;
};

// What a multiset of statements holds that another does not.
QStringList missingFrom(QStringList from, const QStringList &these)
{
    for (const QString &text : these)
        from.removeOne(text);
    return from;
}

// Switches a waiting `perf record --control fifo:CTL,ACK --delay=-1` on for the
// timed steps only, so a profile shows the page's work and none of the
// benchmark's own.
class PerfControl {
public:
    bool open(const QString &control, const QString &ack)
    {
        m_control = std::fopen(control.toLocal8Bit().constData(), "w");
        m_ack = std::fopen(ack.toLocal8Bit().constData(), "r");
        return m_control && m_ack;
    }
    ~PerfControl()
    {
        if (m_control)
            std::fclose(m_control);
        if (m_ack)
            std::fclose(m_ack);
    }
    void enable() { say("enable\n"); }
    void disable() { say("disable\n"); }

private:
    void say(const char *command)
    {
        if (!m_control || !m_ack)
            return;
        std::fputs(command, m_control);
        std::fflush(m_control);
        char reply[8] = {};
        std::fread(reply, 1, 5, m_ack); // "ack\n" and its end
    }
    std::FILE *m_control = nullptr;
    std::FILE *m_ack = nullptr;
};

// The page's statements less a read the step ran before with the same
// values: the floor reads a row once for the same result.
std::vector<Sql> withoutRepeatedReads(const std::vector<Sql> &statements)
{
    std::vector<Sql> out;
    for (const Sql &sql : statements) {
        const bool read = sql.text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        const bool again = std::any_of(out.begin(), out.end(), [&](const Sql &before) {
            return before.text == sql.text && before.values == sql.values;
        });
        if (!read || !again)
            out.push_back(sql);
    }
    return out;
}

// The windows a step shows, so they can go before the floor's run: a page
// window left open would repaint on the floor's time as the floor's window
// takes the focus from it.
class OpenedWatch final : public QObject {
public:
    OpenedWatch() { qApp->installEventFilter(this); }
    ~OpenedWatch() override { qApp->removeEventFilter(this); }

    // The windows still open close, the last shown first; a window their
    // closing shows again (the hub) is not watched any more.
    void closeThem()
    {
        qApp->removeEventFilter(this);
        const std::vector<QPointer<QWidget>> shown = std::move(m_windows);
        m_windows.clear();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (*it && (*it)->isVisible())
                (*it)->close();
        settle();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || type == Qt::Popup || type == Qt::ToolTip || qobject_cast<QMenu *>(widget))
            return false;
        if (std::find(m_windows.begin(), m_windows.end(), widget) == m_windows.end())
            m_windows.emplace_back(widget);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> m_windows;
};

// Runs the operation's page runs and floor runs in turn, page, floor, floor,
// page, page, floor..., so that whatever else the machine does falls on both
// alike. Each page run is prepared, timed with the events it queued, and
// checked; each floor run times the floor's statements and, for a step that
// shows windows, the page's own forms set up, filled, shown and painted.
Figures measure(const Operation &op, Studio &studio, QuietDialogs &dialogs, int runsCap, PerfControl &perf)
{
    Figures figures;
    const int runs = std::max(1, std::min(op.runs, runsCap));
    struct PageRun {
        double ms;
        std::vector<StatementClock::Statement> statements;
    };
    std::vector<PageRun> page;
    StatementClock statements;

    // The floor's own copy of the file, where its statements need indexes the file has not.
    std::unique_ptr<SqlFile> copy;
    const QString copyPath = studio.folder() + QStringLiteral("/floor-copy.rsd");
    if (!op.floorIndexes.isEmpty()) {
        QFile::remove(copyPath);
        if (!studio.sql().copyTo(copyPath)) {
            figures.failure = QStringLiteral("the floor's copy: ") + studio.sql().error();
            return figures;
        }
        copy = std::make_unique<SqlFile>(copyPath, SqlFile::Settings::Program);
        for (const QString &index : op.floorIndexes)
            if (!copy->exec(index)) {
                figures.failure = QStringLiteral("the floor's index: ") + copy->error();
                return figures;
            }
    }
    // The floor's connection is set up as the program's is.
    std::unique_ptr<SqlFile> floorFile;
    if (!copy && !op.rawOpensConnection)
        floorFile = std::make_unique<SqlFile>(studio.databasePath(), SqlFile::Settings::Program);
    SqlFile *floorSql = copy ? copy.get() : floorFile.get();

    // The window the page's step starts from, active (the page the user
    // clicked on): a window a step shows takes the focus from it, and it
    // repaints as it loses it, so the floor's windows start from it too
    // when it stays on the screen behind them (a step that hides it has no
    // such repaint).
    QPointer<QWidget> startedFrom;
    bool startedFromStays = false;
    const auto pageRun = [&](int i) {
        Run run{studio, dialogs, i, runs};
        try {
            op.prepare(run);
            startedFrom = QApplication::activeWindow();
            dialogs.messages.clear();
            OpenedWatch opened;
            statements.start(Vlrdatabase5 ? Vlrdatabase5->handle() : nullptr);
            perf.enable();
            QElapsedTimer timer;
            timer.start();
            op.drive(run);
            settle();
            const double ms = milliseconds(timer);
            startedFromStays = startedFrom && startedFrom->isVisible();
            perf.disable();
            statements.stop();
            page.push_back({ms, statements.statements()});
            QString wrong = op.check(run);
            if (wrong.isEmpty() && !dialogs.messages.isEmpty())
                wrong = QStringLiteral("a message came up: ") + dialogs.messages.join(QStringLiteral(" / "));
            if (!wrong.isEmpty())
                figures.failure = QStringLiteral("run %1: %2").arg(i + 1).arg(wrong);
            // The next step's start brings back what it needs.
            if (!op.forms.empty())
                opened.closeThem();
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("run %1: %2").arg(i + 1).arg(QString::fromStdString(e.what()));
        }
        dialogs.messages.clear();
    };

    std::vector<double> floorTimes, floorSqlTimes;
    std::vector<QStringList> rawTexts(static_cast<size_t>(runs)); // by run
    QStringList whenNotHeld; // the reads the page may leave out (Sql::whenNotHeld)
    const auto floorRun = [&](int i) {
        Run run{studio, dialogs, i, runs};
        std::vector<Sql> raw, best;
        try {
            raw = op.raw(run);
            best = op.best ? op.best(run) : withoutRepeatedReads(raw);
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(QString::fromStdString(e.what()));
            return;
        }
        for (const Sql &sql : raw) {
            rawTexts[size_t(i)] << sql.text;
            if (sql.whenNotHeld && !whenNotHeld.contains(sql.text))
                whenNotHeld << sql.text;
        }
        if (i == 0) {
            for (const Sql &sql : raw) {
                for (const QString &table : studio.sql().wholeTableReads(sql))
                    if (!figures.wholeTableReads.contains(table))
                        figures.wholeTableReads << table;
            }
            for (const Sql &sql : best)
                figures.floorSorts = figures.floorSorts || (copy ? *copy : studio.sql()).sortsInTemporaryTree(sql);
        }
        if (!op.forms.empty() && startedFromStays && startedFrom && startedFrom->isVisible()) {
            activate(startedFrom);
            settle();
        }
        // A step that hides the window it started from (the ledger hides the
        // hub) does not repaint it as its own window takes the focus: the
        // floor's windows come up with it hidden too, and it comes back after.
        QPointer<QWidget> hidden;
        if (!op.forms.empty() && !startedFromStays && startedFrom && startedFrom->isVisible())
            hidden = startedFrom;
        std::vector<std::unique_ptr<FloorWindow>> windows;
        QElapsedTimer timer;
        timer.start();
        if (hidden)
            hidden->hide();
        std::unique_ptr<SqlFile> own;
        SqlFile *sql = floorSql;
        if (op.rawOpensConnection) {
            own = std::make_unique<SqlFile>(studio.databasePath(), SqlFile::Settings::Program);
            sql = own.get();
        }
        std::map<QString, ListRows> filled;
        std::map<QString, QString> texts;
        for (const Sql &statement : best) {
            ListRows fields;
            ListRows *into = !statement.fills.isEmpty() ? &filled[statement.fills]
                             : !statement.fields.isEmpty() ? &fields
                                                           : nullptr;
            if (!sql->run(statement, into)) {
                figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(sql->error());
                return;
            }
            for (int c = 0; c < statement.fields.size() && size_t(c) < fields.cells.size(); ++c)
                texts[statement.fields[c]] = fields.cells[size_t(c)];
        }
        floorSqlTimes.push_back(milliseconds(timer));
        for (const FloorForm &form : op.forms) {
            windows.push_back(std::make_unique<FloorWindow>(form, filled, texts));
            windows.back()->show();
        }
        floorTimes.push_back(milliseconds(timer));
        windows.clear();
        if (hidden)
            hidden->show();
        settle();
        if (op.floorCheck) {
            QString wrong;
            try {
                wrong = op.floorCheck(run);
            } catch (const std::exception &e) {
                wrong = QString::fromStdString(e.what());
            }
            if (!wrong.isEmpty())
                figures.failure = QStringLiteral("floor run %1: %2").arg(i + 1).arg(wrong);
        }
    };

    int pages = 0, floors = 0;
    for (int turn = 0; (pages < runs || floors < runs) && figures.failure.isEmpty(); ++turn) {
        const bool pageTurn = turn % 4 == 0 || turn % 4 == 3;
        if (pageTurn && pages < runs)
            pageRun(pages++);
        else if (!pageTurn && floors < runs)
            floorRun(floors++);
    }
    copy.reset();
    if (!copyPath.isEmpty())
        QFile::remove(copyPath);
    if (!figures.failure.isEmpty())
        return figures;

    std::vector<double> times;
    for (const PageRun &r : page)
        times.push_back(r.ms);
    figures.page = seriesOf(times);
    figures.floor = seriesOf(floorTimes);
    figures.floorSql = seriesOf(floorSqlTimes);
    // The warm run nearest the median tells where the time went.
    const auto typical = std::min_element(page.begin() + (page.size() > 1 ? 1 : 0), page.end(),
                                          [&](const PageRun &a, const PageRun &b) {
                                              return std::abs(a.ms - figures.page.median)
                                                  < std::abs(b.ms - figures.page.median);
                                          });
    QStringList pageTexts;
    figures.statementsMs = 0;
    for (const StatementClock::Statement &st : typical->statements) {
        figures.statementsMs += st.ms;
        figures.syncs = figures.syncs || st.writes;
        pageTexts << st.text;
        if (st.ms > figures.costliest.ms)
            figures.costliest = st;
    }
    figures.students = studio.count(QStringLiteral("ClientDB"));
    figures.invoices = studio.count(QStringLiteral("InvoiceDB"));
    // The program's start opens its connection inside the step, before it can be watched.
    // Which statements, not how often: a list reads as many blocks of rows as the view shows.
    // The floor's run of the same index as the typical page run: a step may take another column each run.
    // A read of rows the page may hold already is the page's whether or not it ran.
    QStringList floorTexts = rawTexts[size_t(typical - page.begin())];
    pageTexts.removeDuplicates();
    floorTexts.removeDuplicates();
    if (!op.rawOpensConnection) {
        const QStringList onlyInPage = missingFrom(pageTexts, floorTexts),
                          onlyInRaw = missingFrom(missingFrom(floorTexts, pageTexts), whenNotHeld);
        if (!onlyInPage.isEmpty() || !onlyInRaw.isEmpty())
            figures.failure = QStringLiteral("the floor does not run the page's statements; the page ran also [%1],"
                                             " the floor also [%2]")
                                  .arg(onlyInPage.join(QStringLiteral("; ")), onlyInRaw.join(QStringLiteral("; ")));
    }
    return figures;
}

// ---- The first open in a new program, and the program's own memory ----

// What a child run of this benchmark said: its figure, or what went wrong.
struct ChildSaid {
    double value = NAN;
    QString failure;
};

// A program folder of its own for a child: the pictures and a copy of the
// studio's file as it stands now, so the child's program holds its own lock.
std::unique_ptr<QTemporaryDir> childFolder(Studio &studio, QString *failure)
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        *failure = QStringLiteral("no temporary folder");
        return nullptr;
    }
    QDir(folder->path()).mkpath(QStringLiteral("Resources"));
    for (const char *picture : {"logosmall.JPG", "music scroll Small.jpg"})
        QFile::copy(studio.folder() + "/Resources/" + picture, folder->path() + "/Resources/" + picture);
    if (!studio.sql().copyTo(folder->path() + QStringLiteral("/VLRdatabase5.rsd"))) {
        *failure = studio.sql().error();
        return nullptr;
    }
    return folder;
}

// Runs this benchmark again as a new process on its own copy of the studio
// and reads the one figure it prints as "<word> <value>".
ChildSaid runChild(Studio &studio, const QStringList &arguments, const QByteArray &word)
{
    ChildSaid said;
    const auto folder = childFolder(studio, &said.failure);
    if (!folder)
        return said;
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--folder"), folder->path(), QStringLiteral("--years"),
                            QString::number(studio.years())}
                    + arguments);
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        said.failure = QStringLiteral("the child run did not end");
        return said;
    }
    const QByteArray out = child.readAll();
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith(word + ' ')) {
            bool ok = false;
            const double value = line.mid(word.size() + 1).trimmed().toDouble(&ok);
            if (ok && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) {
                said.value = value;
                return said;
            }
        }
    }
    said.failure = QStringLiteral("the child run ended with %1 and said \"%2\"")
                       .arg(child.exitCode())
                       .arg(QString::fromUtf8(out.trimmed()));
    return said;
}

// In a child: the operation's first run in this new program, prepared,
// timed and checked; prints "first <ms>".
int firstOpenHere(Studio &studio, QuietDialogs &dialogs, const QString &name)
{
    for (Operation &op : allOperations()) {
        if (op.name != name)
            continue;
        Run run{studio, dialogs, 0, 1};
        try {
            op.prepare(run);
            dialogs.messages.clear();
            QElapsedTimer timer;
            timer.start();
            op.drive(run);
            settle();
            const double ms = milliseconds(timer);
            QString wrong = op.check(run);
            if (wrong.isEmpty() && !dialogs.messages.isEmpty())
                wrong = QStringLiteral("a message came up: ") + dialogs.messages.join(QStringLiteral(" / "));
            if (!wrong.isEmpty()) {
                print(QStringLiteral("failed ") + wrong);
                return 1;
            }
            print(QStringLiteral("first %1").arg(ms, 0, 'f', 3));
            return 0;
        } catch (const std::exception &e) {
            print(QStringLiteral("failed ") + QString::fromStdString(e.what()));
            return 1;
        }
    }
    print(QStringLiteral("failed no operation is named ") + name);
    return 1;
}

// In a child: the program opens every page once, as a user going through
// them does (nothing of the benchmark's checks), and this process's peak
// memory is printed as "peak <MB>".
int everyPageHere(Studio &studio, QuietDialogs &dialogs)
{
    for (Operation &op : allOperations()) {
        if (op.kind != Kind::PageOpen)
            continue;
        Run run{studio, dialogs, 0, 1};
        try {
            op.prepare(run);
            op.drive(run);
            settle();
        } catch (const std::exception &e) {
            print(QStringLiteral("failed %1: %2").arg(op.name, QString::fromStdString(e.what())));
            return 1;
        }
        dialogs.messages.clear();
    }
    print(QStringLiteral("peak %1").arg(peakOfThisProcessMb(), 0, 'f', 2));
    return 0;
}


// ---- The report ----

QString ms(double value)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', value < 10 ? 2 : 1);
}

QString spread(const Series &s)
{
    return std::isnan(s.low) ? QStringLiteral("-") : ms(s.low) + QLatin1Char('-') + ms(s.high);
}


struct Report {
    std::vector<int> years;
    std::vector<Operation> ops;
    std::map<std::pair<int, int>, Figures> figures; // (operation, years)
    std::map<int, StartUpFigures> startUps;           // by years
    // By years: the program's own peak memory with every page opened once.
    std::map<int, ChildSaid> memory;
    bool only = false; // --only: no run opened every page

    const Figures *at(int op, int y) const
    {
        auto it = figures.find({op, y});
        return it == figures.end() || !it->second.failure.isEmpty() ? nullptr : &it->second;
    }
    double page(int op, int y) const { return at(op, y) ? at(op, y)->page.median : NAN; }
    double floor(int op, int y) const { return at(op, y) ? at(op, y)->floor.median : NAN; }

    // The page's floor is the same work as the page: its own forms, or a
    // target that says what the floor is (a sum); a step's floor that does not
    // repaint as the page does gives no ratio.
    static bool hasRatio(const Operation &o) { return o.floorFactor > 0 || !o.forms.empty(); }
    // The first run shown: a page's open in a new program, else the first run here.
    static double first(const Operation &o, const Figures &f)
    {
        return o.kind == Kind::PageOpen ? f.freshFirst : f.page.first;
    }

    // The studio the first opens, spreads and floors are shown for: the largest run.
    int largest() const { return years.back(); }

    void table() const
    {
        const int y = largest();
        QString header = QStringLiteral("%1 |").arg(QStringLiteral("operation (median of the warm runs)"), -50);
        for (int size : years)
            header += QStringLiteral(" %1 |").arg(QStringLiteral("%1 y").arg(size), 7);
        header += QStringLiteral(" %1 | %2 | %3 | %4 | %5 | %6")
                      .arg(QStringLiteral("first"), 7)
                      .arg(QStringLiteral("spread"), 11)
                      .arg(QStringLiteral("floor"), 7)
                      .arg(QStringLiteral("spread"), 11)
                      .arg(QStringLiteral("ratio"), 6)
                      .arg(QStringLiteral("ends in"));
        print(QStringLiteral("%1 %2 at %3 y: the first run (a page's open: in a new program), the spread (fastest-slowest) of the rest")
                  .arg(QString(), 50 + int(years.size()) * 10).arg(QString()).arg(y));
        print(header);
        print(QString(header.size() + 4, '-'));
        for (int op = 0; op < int(ops.size()); ++op) {
            QString line = QStringLiteral("%1 |").arg(ops[size_t(op)].name, -50);
            for (int size : years)
                line += QStringLiteral(" %1 |").arg(ms(page(op, size)), 7);
            const Figures *f = at(op, y);
            const Operation &o = ops[size_t(op)];
            const double ratio = hasRatio(o) ? page(op, y) / floor(op, y) : NAN;
            line += QStringLiteral(" %1 | %2 | %3 | %4 | %5 | %6")
                        .arg(f ? ms(first(o, *f)) : QStringLiteral("-"), 7)
                        .arg(f ? spread(f->page) : QStringLiteral("-"), 11)
                        .arg(ms(floor(op, y)), 7)
                        .arg(f ? spread(f->floor) : QStringLiteral("-"), 11)
                        .arg(std::isnan(ratio) ? QStringLiteral("-") : QString::number(ratio, 'f', 1) + 'x', 6)
                        .arg(f && f->syncs ? QStringLiteral("a disk sync") : QString());
            print(line);
        }
    }

    // Where the page's time went on the largest studio: its statements (the
    // rows copied into its record sets included) and the rest, the widgets;
    // and what its floor is made of.
    void breakdown() const
    {
        const int y = largest();
        const QString header = QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8")
                                   .arg(QStringLiteral("at %1 y (medians)").arg(y), -50)
                                   .arg(QStringLiteral("page"), 8)
                                   .arg(QStringLiteral("in SQL"), 8)
                                   .arg(QStringLiteral("the rest"), 8)
                                   .arg(QStringLiteral("floor"), 8)
                                   .arg(QStringLiteral("in SQL"), 8)
                                   .arg(QStringLiteral("windows"), 8)
                                   .arg(QStringLiteral("costliest statement of the page"));
        print(header);
        print(QString(header.size() + 30, '-'));
        for (int op = 0; op < int(ops.size()); ++op) {
            const Figures *f = at(op, y);
            if (!f)
                continue;
            const bool watched = !ops[size_t(op)].rawOpensConnection;
            QString costliest = f->costliest.text;
            if (costliest.size() > 60)
                costliest = costliest.left(57) + QStringLiteral("...");
            print(QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8")
                      .arg(ops[size_t(op)].name, -50)
                      .arg(ms(f->page.median), 8)
                      .arg(watched ? ms(f->statementsMs) : QStringLiteral("?"), 8)
                      .arg(watched ? ms(f->page.median - f->statementsMs) : QStringLiteral("?"), 8)
                      .arg(ms(f->floor.median), 8)
                      .arg(ms(f->floorSql.median), 8)
                      .arg(ms(f->floor.median - f->floorSql.median), 8)
                      .arg(watched ? QStringLiteral("%1 ms %2").arg(ms(f->costliest.ms), costliest)
                                   : QStringLiteral("(its connection opens inside the step)")));
        }
    }

    void floors() const
    {
        const int y = largest();
        print(QStringLiteral("The floors at %1 y: the best statements for the same result on a connection set up as the"
                             " program's, then the page's own form for each window the step shows, on a plain window,"
                             " its lists over the rows the floor read, shown and painted in the same run")
                  .arg(y));
        for (int op = 0; op < int(ops.size()); ++op) {
            const Figures *f = at(op, y);
            if (!f)
                continue;
            const Operation &o = ops[size_t(op)];
            QStringList notes;
            notes << (o.best ? QStringLiteral("its own statements")
                             : QStringLiteral("the page's statements, each row read once"));
            if (!o.floorIndexes.isEmpty())
                notes << QStringLiteral("on its own copy of the file with %1 more index(es)").arg(o.floorIndexes.size());
            if (f->floorSorts)
                notes << QStringLiteral("one still sorts in a temporary tree");
            for (const FloorForm &form : o.forms)
                notes << QStringLiteral("the form %1").arg(form.name);
            print(QStringLiteral("  %1: %2").arg(o.name, notes.join(QStringLiteral(", "))));
        }
    }

    void startUp() const
    {
        if (startUps.empty())
            return;
        print(QStringLiteral("Start-up as a user meets it: the built program started as a new process from a fresh"
                             " program folder holding a copy of the studio's file, to its conditions window shown and"
                             " painted"));
        const QString header = QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7")
                                   .arg(QStringLiteral("studio"), -8)
                                   .arg(QStringLiteral("first"), 7)
                                   .arg(QStringLiteral("median"), 7)
                                   .arg(QStringLiteral("spread"), 13)
                                   .arg(QStringLiteral("minimal Qt: first"), 17)
                                   .arg(QStringLiteral("median"), 7)
                                   .arg(QStringLiteral("spread"), 13);
        print(header);
        print(QString(header.size(), '-'));
        for (const auto &[y, s] : startUps) {
            if (!s.failure.isEmpty()) {
                print(QStringLiteral("%1 | %2").arg(QStringLiteral("%1 y").arg(y), -8).arg(s.failure));
                continue;
            }
            const Series program = seriesOf(s.program), minimal = seriesOf(s.minimal);
            print(QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7")
                      .arg(QStringLiteral("%1 y").arg(y), -8)
                      .arg(ms(program.first), 7)
                      .arg(ms(program.median), 7)
                      .arg(spread(program), 13)
                      .arg(ms(minimal.first), 17)
                      .arg(ms(minimal.median), 7)
                      .arg(spread(minimal), 13));
        }
        print(QStringLiteral("Milliseconds; the first start of each is apart from the medians of the rest. The minimal Qt"
                             " program shows one window of a label and a button, started the same way."));
    }

    // The verdicts on the largest studio; the number of targets missed.
    int targets() const
    {
        const int y = largest();
        if (y < 40) {
            print(QStringLiteral("The targets are judged on the 40-year studio (run without --years)."));
            return 0;
        }
        int missed = 0;
        print(QStringLiteral("Targets at %1 y (met / MISSED / n/a: not asked of it)").arg(y));
        const auto mark = [&missed](std::optional<bool> met) {
            if (met && !*met)
                ++missed;
            return !met ? QStringLiteral("n/a    ") : *met ? QStringLiteral("met    ") : QStringLiteral("MISSED ");
        };
        if (only) {
            print(QStringLiteral("  n/a     the program's peak memory with every page opened once: not run with --only"));
        } else if (auto it = memory.find(y); it == memory.end() || !it->second.failure.isEmpty()) {
            print(QStringLiteral("  %1 the program's peak memory with every page opened once: %2")
                      .arg(mark(false), it == memory.end() ? QStringLiteral("not measured") : it->second.failure));
        } else {
            print(QStringLiteral("  %1 the program's peak memory with every page opened once < 60 MB: %2 MB"
                                 " (a new program that opens each page once, nothing of the benchmark's checks)")
                      .arg(mark(it->second.value < 60), ms(it->second.value)));
        }
        for (int op = 0; op < int(ops.size()); ++op) {
            const Operation &o = ops[size_t(op)];
            const Figures *f = at(op, y);
            QStringList verdicts;
            const auto verdict = [&](const QString &target, std::optional<bool> met, const QString &detail) {
                verdicts << QStringLiteral("    %1 %2: %3").arg(mark(met), target, detail);
            };
            if (!f) {
                verdict(QStringLiteral("measured"), false, QStringLiteral("the step failed"));
            } else {
                if (o.kind == Kind::PageOpen)
                    verdict(QStringLiteral("first open in a new program < 50 ms"), f->freshFirst < 50,
                            QStringLiteral("%1 ms").arg(ms(f->freshFirst)));
                if (o.kind == Kind::Step) {
                    double worst = 0;
                    for (int size : years)
                        worst = std::max(worst, page(op, size));
                    verdict(QStringLiteral("< 16 ms"), worst < 16, QStringLiteral("at most %1 ms (median)").arg(ms(worst)));
                }
                if (o.underMs > 0)
                    verdict(QStringLiteral("< %1 ms").arg(o.underMs), f->page.median < o.underMs,
                            QStringLiteral("%1 ms (median)").arg(ms(f->page.median)));
                const double ratio = f->page.median / f->floor.median;
                // A list page answers to its own factor; every other page to 2.
                const double factor = o.floorFactor > 0 ? o.floorFactor : o.kind == Kind::PageOpen ? 2.0 : 0.0;
                if (factor > 0 && hasRatio(o))
                    verdict(QStringLiteral("within %1x of its floor").arg(factor), ratio <= factor,
                            QStringLiteral("%1x: %2 ms against %3 ms; %4 ms over")
                                .arg(QString::number(ratio, 'f', 2), ms(f->page.median), ms(f->floor.median),
                                     ms(std::max(0.0, f->page.median - factor * f->floor.median))));
                // The floor does the page's work and no more: slower than the page
                // (beyond a tenth, the noise of two medians), it is not its floor.
                if (hasRatio(o) && f->floor.median > 1.1 * f->page.median)
                    verdict(QStringLiteral("its floor is faster than the page"), false,
                            QStringLiteral("the floor takes %1 ms, the page %2 ms: a wrong floor")
                                .arg(ms(f->floor.median), ms(f->page.median)));
            }

            const int small = years.front();
            if (small != y && at(op, small) && f) {
                const Figures &a = *at(op, small), &b = *f;
                const QString reads = b.wholeTableReads.isEmpty() ? QStringLiteral("none")
                                                                  : b.wholeTableReads.join(QStringLiteral(", "));
                QString detail = QStringLiteral("%1 ms at %2 y, %3 ms at %4 y")
                                     .arg(ms(a.page.median)).arg(small).arg(ms(b.page.median)).arg(y);
                // Making an index reads its table through, which no query plan tells.
                if (o.grows != Grows::EveryRowOnce)
                    detail += QStringLiteral("; tables read whole: ") + reads;
                if (o.grows == Grows::Not) {
                    verdict(QStringLiteral("flat as the studio grows"),
                            b.page.median <= std::max(2 * a.page.median, a.page.median + 1.0), detail);
                } else if (o.grows == Grows::WithStudents || o.grows == Grows::WithInvoices) {
                    // It may grow with the rows it lists, and no table but theirs is read whole.
                    const bool students = o.grows == Grows::WithStudents;
                    const QString table = students ? QStringLiteral("ClientDB") : QStringLiteral("InvoiceDB");
                    const double rows = students ? double(b.students) / std::max(1, a.students)
                                                 : double(b.invoices) / std::max(1, a.invoices);
                    verdict(students ? QStringLiteral("grows only with the students it lists")
                                     : QStringLiteral("grows only with the invoices it lists"),
                            b.page.median <= 2 * rows * a.page.median
                                && std::all_of(b.wholeTableReads.begin(), b.wholeTableReads.end(),
                                               [&table](const QString &t) { return t == table; }),
                            detail);
                } else {
                    verdict(QStringLiteral("grows with every row, once for a file"), std::nullopt, detail);
                }
            }
            print(QStringLiteral("  ") + o.name);
            for (const QString &line : verdicts)
                print(line);
        }
        return missed;
    }
};

std::vector<int> parseYears(const QString &text)
{
    std::vector<int> years;
    for (const QString &part : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int y = part.trimmed().toInt(&ok);
        if (!ok || y < 3 || y > 60)
            return {};
        years.push_back(y);
    }
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

QtMessageHandler g_fallback = nullptr;

// What the headless platform says on every run: no news in a benchmark.
const char *const kNoNews[] = {
    "does not support raise()",      // each time a window is brought to the front
    "XDG_RUNTIME_DIR not set",       // a session without a desktop
    "does not support propagateSizeHints()", // each time a window of a fixed size is shown
};

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    for (const char *phrase : kNoNews)
        if (message.contains(QLatin1String(phrase)))
            return;
    if (g_fallback)
        g_fallback(type, context, message);
}

// The figures of a build made for timing: a sanitizer or debug build's mean nothing.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kTimingBuild = false;
#else
constexpr bool kTimingBuild = true;
#endif

int run(const QStringList &arguments)
{
    std::vector<int> years{5, 20, 40};
    int runsCap = 1000;
    bool keep = false;
    QString only, childFolder, firstOpen;
    bool everyPage = false;
    PerfControl perf;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool more = i + 1 < arguments.size();
        if (arg == QLatin1String("--years") && more) {
            years = parseYears(arguments[++i]);
        } else if (arg == QLatin1String("--runs") && more) {
            runsCap = arguments[++i].toInt();
        } else if (arg == QLatin1String("--only") && more) {
            only = arguments[++i];
        } else if (arg == QLatin1String("--keep")) {
            keep = true;
        } else if (arg == QLatin1String("--perf") && i + 2 < arguments.size()) {
            if (!perf.open(arguments[i + 1], arguments[i + 2])) {
                std::fprintf(stderr, "cannot open perf's control and ack fifos\n");
                return 2;
            }
            i += 2;
        } else if (arg == QLatin1String("--folder") && more) {
            // A child run of the benchmark, on a studio already made there.
            childFolder = arguments[++i];
        } else if (arg == QLatin1String("--first-open") && more) {
            firstOpen = arguments[++i];
        } else if (arg == QLatin1String("--every-page")) {
            everyPage = true;
        } else {
            std::fprintf(stderr, "usage: velmora_bench [--years 5,20,40] [--runs N] [--only TEXT] [--keep]"
                                 " [--perf CONTROL-FIFO ACK-FIFO]\n");
            return 2;
        }
        if (years.empty() || runsCap < 1) {
            std::fprintf(stderr, "--years takes sizes from 3 to 60 (e.g. 5,20,40); --runs a whole number from 1\n");
            return 2;
        }
    }

    QuietDialogs dialogs;
    StudioClock clock;
    Dialogs::install(&dialogs);
    Clock::install(&clock);
    Screen::setSizeForTests(QSize(1024, 768));

    if (!childFolder.isEmpty()) {
        Studio studio(childFolder, years.back());
        if (!studio.ok()) {
            print(QStringLiteral("failed the studio: ") + studio.error());
            return 1;
        }
        ProgramFolder::setPath(studio.folder());
        const int said = everyPage ? everyPageHere(studio, dialogs) : firstOpenHere(studio, dialogs, firstOpen);
        closeWindowsBut({});
        Vlrdatabase5.reset();
        releaseDatabaseLock();
        return said;
    }

    Report report{years, {}, {}};
    report.only = !only.isEmpty();
    for (Operation &op : allOperations())
        if (op.name.contains(only, Qt::CaseInsensitive))
            report.ops.push_back(std::move(op));
    if (report.ops.empty()) {
        std::fprintf(stderr, "no operation's name holds \"%s\"\n", only.toUtf8().constData());
        return 2;
    }
    bool failed = false;
#if defined(__SANITIZE_ADDRESS__)
    print(QStringLiteral("Built with sanitizers: the figures below are not the program's, and no target is judged;"
                         " every step is checked for its work."));
#elif !defined(NDEBUG)
    print(QStringLiteral("A debug build: the figures below are not the program's, and no target is judged;"
                         " every step is checked for its work."));
#endif
    for (int y : years) {
        Studio studio(y);
        if (!studio.ok()) {
            std::fprintf(stderr, "The %d-year studio could not be made: %s\n", y, studio.error().toUtf8().constData());
            return 2;
        }
        print(QStringLiteral("Studio of %1 years: %2 students, %3 diary pages, %4 invoices, %5 ledger rows;"
                             " %6 MB, made in %7 s")
                  .arg(y)
                  .arg(studio.students)
                  .arg(studio.diaryPages)
                  .arg(studio.invoices)
                  .arg(studio.ledgerRows)
                  .arg(QString::number(double(studio.fileBytes) / 1e6, 'f', 1))
                  .arg(QString::number(studio.secondsToMake, 'f', 2)));
        std::fflush(stdout);
        if (keep) {
            studio.keep();
            print(QStringLiteral("  kept in ") + studio.folder());
        }
        ProgramFolder::setPath(studio.folder());
        forgetPictures();
        forgetFloorPictures();
        for (int op = 0; op < int(report.ops.size()); ++op) {
            Figures figures = measure(report.ops[size_t(op)], studio, dialogs, runsCap, perf);
            if (!figures.failure.isEmpty()) {
                failed = true;
                std::fprintf(stderr, "FAILED at %d years: %s, %s\n", y, report.ops[size_t(op)].name.toUtf8().constData(),
                             figures.failure.toUtf8().constData());
            }
            report.figures[{op, y}] = figures;
        }
        closeWindowsBut({});
        Vlrdatabase5.reset();
        releaseDatabaseLock();
        ProgramFolder::setPath(QString());
        // Each page's first open in a new program of its own, on a copy of the file as it stands.
        for (int op = 0; op < int(report.ops.size()); ++op) {
            const Operation &o = report.ops[size_t(op)];
            Figures &figures = report.figures[{op, y}];
            if (o.kind != Kind::PageOpen || !figures.failure.isEmpty())
                continue;
            const ChildSaid said = runChild(studio, {QStringLiteral("--first-open"), o.name}, "first");
            figures.freshFirst = said.value;
            if (!said.failure.isEmpty()) {
                failed = true;
                figures.failure = QStringLiteral("the first open in a new program: ") + said.failure;
                std::fprintf(stderr, "FAILED at %d years: %s, %s\n", y, o.name.toUtf8().constData(),
                             figures.failure.toUtf8().constData());
            }
        }
        // The program's own memory: a new program that opens every page once.
        if (only.isEmpty()) {
            report.memory[y] = runChild(studio, {QStringLiteral("--every-page")}, "peak");
            if (!report.memory[y].failure.isEmpty()) {
                failed = true;
                std::fprintf(stderr, "FAILED at %d years: every page opened once, %s\n", y,
                             report.memory[y].failure.toUtf8().constData());
            }
        }
        // Before the studio goes: the start-ups of a new process on a copy of its file.
        if (only.isEmpty() || QStringLiteral("start-up").contains(only, Qt::CaseInsensitive)) {
            StartUpFigures startUps = timeStartUps(studio, std::min(11, runsCap));
            if (!startUps.failure.isEmpty()) {
                failed = true;
                std::fprintf(stderr, "FAILED at %d years: the start-up of a new process, %s\n", y,
                             startUps.failure.toUtf8().constData());
            }
            report.startUps[y] = std::move(startUps);
        }
    }

    print(QString());
    report.table();
    print(QStringLiteral("Milliseconds. Each page step driven through its controls: the first run apart (a page's open:"
                         " its first in a new program of its own), the median of the rest. The floor, as many runs,"
                         " taken in turn with the page's (page, floor, floor, page, ...): the best statements for the"
                         " same result through the SQLite C API, and for a step that shows windows the page's own form"
                         " for each, its lists filled from the floor's rows, shown and painted in the same run; a step"
                         " whose floor does not repaint as the page does has no ratio. \"a disk sync\": the step"
                         " writes, so its figure (and its floor's) ends in the commit's sync of the file to the disk."));
    for (const auto &[y, said] : report.memory)
        print(QStringLiteral("The program's own peak memory at %1 y, a new program that opens every page once: %2")
                  .arg(y)
                  .arg(said.failure.isEmpty() ? ms(said.value) + QStringLiteral(" MB") : said.failure));
    print(QString());
    report.breakdown();
    print(QString());
    report.floors();
    print(QString());
    report.startUp();
    print(QString());
    int missed = 0;
    if (kTimingBuild)
        missed = report.targets();

    Dialogs::install(nullptr);
    Clock::install(nullptr);
    Screen::setSizeForTests(std::nullopt);
    if (failed)
        print(QStringLiteral("\nSome steps did not do their work (above): their figures are left out."));
    if (missed > 0)
        print(QStringLiteral("\n%1 target(s) missed (above).").arg(missed));
    return failed || missed > 0 ? 1 : 0;
}

} // namespace
} // namespace velmora::bench

int main(int argc, char **argv)
{
    velmora::bench::g_fallback = qInstallMessageHandler(velmora::bench::quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    return velmora::bench::run(QApplication::arguments());
}
