// The benchmark: makes studios of 5, 20 and 40 years, drives every page on
// each through its own controls, measures beside it the page's floor (the best
// statements for the same result through the C API, and a plain Qt window of
// the same controls for each window the step shows, in the same run), times the
// start-up in a new process beside a minimal Qt program, and prints the
// figures, median against median, beside the targets.
//
//   velmora_bench [--years 5,20,40] [--runs N] [--only TEXT] [--keep]
//                 [--perf CONTROL-FIFO ACK-FIFO]
//
// --years: the studio sizes to run; --runs: at most so many runs of each step
// (a quick check); --only: the operations whose name holds the text ("start-up"
// also takes the start of a new process); --keep:
// the studios' program folders stay, for a look; --perf: profile only the
// timed steps, under
//   perf record --control fifo:CONTROL-FIFO,ACK-FIFO --delay=-1 -g velmora_bench ... --perf CONTROL-FIFO ACK-FIFO
//
// Exits non-zero when a step did not do its work (so no figure times an empty
// step) or a studio could not be made; a missed target is reported, not fatal.
#include "Bench.h"
#include "Drive.h"
#include "PlainWindow.h"
#include "StartUp.h"
#include "StatementClock.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>

#include <malloc.h>
#include <sys/resource.h>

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

// The process's peak memory since the last reset, in MB (VmHWM); NAN where
// the system does not tell. A reset first gives back the heap's free memory,
// so the peak after it is what the work after it holds.
double peakSinceResetMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return NAN;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return NAN;
}

// The peak of the whole run, kept over the resets (they lower the system's own figure too).
double g_runPeakMb = 0;

// The peak since the last reset, kept in the run's too.
double notePeak()
{
    const double now = peakSinceResetMb();
    if (!std::isnan(now))
        g_runPeakMb = std::max(g_runPeakMb, now);
    return now;
}

double runPeakMb()
{
    notePeak();
    return g_runPeakMb;
}

bool resetPeak()
{
    notePeak();
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A series of runs: the first apart, the median and spread of the rest (the
// warm repeats); of one run alone, that run.
struct Series {
    double first = NAN, median = NAN, low = NAN, high = NAN;
};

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
    // The peak memory while the page's runs ran (NAN: not known).
    double pagesPeakMb = NAN;
    // Of the run nearest the median: the time in the page's statements and the costliest one.
    double statementsMs = NAN;
    StatementClock::Statement costliest;
    // The page's step wrote to the file: its figure ends in the commit's disk sync.
    bool syncs = false;
    QStringList wholeTableReads;
    // Statements the page ran that the raw run does not, and the reverse.
    QStringList onlyInPage, onlyInRaw;
    // What the floor did: the plain windows it built, its statements' plans.
    QStringList windows;
    bool floorSorts = false;
    QString failure;
    int students = 0;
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

// The windows a step shows, taken as they stand when shown and again at the
// step's end for those still open.
class ShapeWatch final : public QObject {
public:
    ShapeWatch() { qApp->installEventFilter(this); }
    ~ShapeWatch() override { qApp->removeEventFilter(this); }

    std::vector<WindowShape> shapes()
    {
        std::vector<WindowShape> out;
        for (auto &[window, shape] : m_windows) {
            if (window && window->isVisible())
                shape = shapeOf(window);
            out.push_back(shape);
        }
        return out;
    }
    // The windows the step showed that are still open, the last shown first.
    std::vector<QWidget *> open() const
    {
        std::vector<QWidget *> out;
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            if (it->first && it->first->isVisible())
                out.push_back(it->first);
        return out;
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
        for (const auto &seen : m_windows)
            if (seen.first == widget)
                return false;
        m_windows.emplace_back(widget, shapeOf(widget));
        return false;
    }

private:
    std::vector<std::pair<QPointer<QWidget>, WindowShape>> m_windows;
};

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
    const bool peakKnown = resetPeak();
    for (int i = 0; i < runs && figures.failure.isEmpty(); ++i) {
        Run run{studio, dialogs, i, runs};
        try {
            op.prepare(run);
            dialogs.messages.clear();
            statements.start(Vlrdatabase5 ? Vlrdatabase5->handle() : nullptr);
            perf.enable();
            QElapsedTimer timer;
            timer.start();
            op.drive(run);
            settle();
            const double ms = milliseconds(timer);
            perf.disable();
            statements.stop();
            page.push_back({ms, statements.statements()});
            QString wrong = op.check(run);
            if (wrong.isEmpty() && !dialogs.messages.isEmpty())
                wrong = QStringLiteral("a message came up: ") + dialogs.messages.join(QStringLiteral(" / "));
            if (!wrong.isEmpty())
                figures.failure = QStringLiteral("run %1: %2").arg(i + 1).arg(wrong);
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("run %1: %2").arg(i + 1).arg(QString::fromStdString(e.what()));
        }
    }
    if (!figures.failure.isEmpty())
        return figures;
    std::vector<double> times;
    for (const PageRun &r : page)
        times.push_back(r.ms);
    figures.page = seriesOf(times);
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

    // One more run, untimed, takes the windows the step shows, control by control.
    std::vector<WindowShape> shapes;
    if (op.opensWindows || op.kind == Kind::PageOpen) {
        Run run{studio, dialogs, runs, runs};
        try {
            op.prepare(run);
            dialogs.messages.clear();
            std::vector<QPointer<QWidget>> opened;
            {
                ShapeWatch watch;
                op.drive(run);
                settle();
                shapes = watch.shapes();
                for (QWidget *window : watch.open())
                    opened.emplace_back(window);
            }
            QString wrong = op.check(run);
            if (wrong.isEmpty() && !dialogs.messages.isEmpty())
                wrong = QStringLiteral("a message came up: ") + dialogs.messages.join(QStringLiteral(" / "));
            // The page's windows go before the floor's are built, so the two
            // never hold their rows at once; the next step's start brings back
            // what it needs.
            if (peakKnown)
                figures.pagesPeakMb = notePeak();
            for (const QPointer<QWidget> &window : opened)
                if (window && window->isVisible())
                    window->close();
            settle();
            dialogs.messages.clear();
            if (!wrong.isEmpty())
                figures.failure = QStringLiteral("the run taking its windows: ") + wrong;
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("the run taking its windows: ") + QString::fromStdString(e.what());
        }
        if (shapes.empty() && figures.failure.isEmpty())
            figures.failure = QStringLiteral("the step showed no window");
        for (const WindowShape &shape : shapes)
            figures.windows << shape.summary();
    }
    if (!figures.failure.isEmpty())
        return figures;
    if (peakKnown && std::isnan(figures.pagesPeakMb))
        figures.pagesPeakMb = notePeak();

    // The floor's own copy of the file, where its statements need indexes the file has not.
    std::unique_ptr<SqlFile> copy;
    const QString copyPath = studio.folder() + QStringLiteral("/floor-copy.rsd");
    if (!op.floorIndexes.isEmpty()) {
        QFile::remove(copyPath);
        if (!studio.sql().copyTo(copyPath)) {
            figures.failure = QStringLiteral("the floor's copy: ") + studio.sql().error();
            return figures;
        }
        copy = std::make_unique<SqlFile>(copyPath);
        for (const QString &index : op.floorIndexes)
            if (!copy->exec(index)) {
                figures.failure = QStringLiteral("the floor's index: ") + copy->error();
                return figures;
            }
    }

    std::vector<double> floorTimes, floorSqlTimes;
    for (int i = 0; i < runs && figures.failure.isEmpty(); ++i) {
        Run run{studio, dialogs, i, runs};
        std::vector<Sql> raw, best;
        try {
            raw = op.raw(run);
            best = op.best ? op.best(run) : withoutRepeatedReads(raw);
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(QString::fromStdString(e.what()));
            break;
        }
        if (i == 0) {
            QStringList rawTexts;
            for (const Sql &sql : raw) {
                rawTexts << sql.text;
                for (const QString &table : studio.sql().wholeTableReads(sql))
                    if (!figures.wholeTableReads.contains(table))
                        figures.wholeTableReads << table;
            }
            for (const Sql &sql : best)
                figures.floorSorts = figures.floorSorts || (copy ? *copy : studio.sql()).sortsInTemporaryTree(sql);
            // The program's start opens its connection inside the step, before it can be watched.
            if (!op.rawOpensConnection) {
                figures.onlyInPage = missingFrom(pageTexts, rawTexts);
                figures.onlyInRaw = missingFrom(rawTexts, pageTexts);
            }
        }
        std::vector<std::unique_ptr<PlainWindow>> windows;
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<SqlFile> own;
        SqlFile *sql = copy ? copy.get() : &studio.sql();
        if (op.rawOpensConnection) {
            own = std::make_unique<SqlFile>(studio.databasePath());
            sql = own.get();
        }
        std::map<QString, ListRows> filled;
        for (const Sql &statement : best) {
            if (!sql->run(statement, statement.fills.isEmpty() ? nullptr : &filled[statement.fills])) {
                figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(sql->error());
                break;
            }
        }
        floorSqlTimes.push_back(milliseconds(timer));
        for (const WindowShape &shape : shapes) {
            windows.push_back(std::make_unique<PlainWindow>(shape, filled));
            windows.back()->show();
        }
        floorTimes.push_back(milliseconds(timer));
        windows.clear();
        settle();
        if (figures.failure.isEmpty() && op.floorCheck) {
            QString wrong;
            try {
                wrong = op.floorCheck(run);
            } catch (const std::exception &e) {
                wrong = QString::fromStdString(e.what());
            }
            if (!wrong.isEmpty())
                figures.failure = QStringLiteral("floor run %1: %2").arg(i + 1).arg(wrong);
        }
    }
    copy.reset();
    if (!copyPath.isEmpty())
        QFile::remove(copyPath);
    figures.floor = seriesOf(floorTimes);
    figures.floorSql = seriesOf(floorSqlTimes);
    if (figures.failure.isEmpty() && (!figures.onlyInPage.isEmpty() || !figures.onlyInRaw.isEmpty()))
        figures.failure = QStringLiteral("the floor does not run the page's statements; the page ran also [%1],"
                                         " the floor also [%2]")
                              .arg(figures.onlyInPage.join(QStringLiteral("; ")), figures.onlyInRaw.join(QStringLiteral("; ")));
    return figures;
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

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

struct Report {
    std::vector<int> years;
    std::vector<Operation> ops;
    std::map<std::pair<int, int>, Figures> figures; // (operation, years)
    std::map<int, StartUpFigures> startUps;           // by years
    double peakMb = NAN;

    const Figures *at(int op, int y) const
    {
        auto it = figures.find({op, y});
        return it == figures.end() || !it->second.failure.isEmpty() ? nullptr : &it->second;
    }
    double page(int op, int y) const { return at(op, y) ? at(op, y)->page.median : NAN; }
    double floor(int op, int y) const { return at(op, y) ? at(op, y)->floor.median : NAN; }

    // The highest peak of the pages' own runs; NAN when none is known.
    double pagesPeakMb() const
    {
        double peak = NAN;
        for (const auto &[key, f] : figures)
            if (!std::isnan(f.pagesPeakMb))
                peak = std::isnan(peak) ? f.pagesPeakMb : std::max(peak, f.pagesPeakMb);
        return peak;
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
        print(QStringLiteral("%1 %2 at %3 y: the first run, the spread (fastest-slowest) of the rest")
                  .arg(QString(), 50 + int(years.size()) * 10).arg(QString()).arg(y));
        print(header);
        print(QString(header.size() + 4, '-'));
        for (int op = 0; op < int(ops.size()); ++op) {
            QString line = QStringLiteral("%1 |").arg(ops[size_t(op)].name, -50);
            for (int size : years)
                line += QStringLiteral(" %1 |").arg(ms(page(op, size)), 7);
            const Figures *f = at(op, y);
            const double ratio = page(op, y) / floor(op, y);
            line += QStringLiteral(" %1 | %2 | %3 | %4 | %5 | %6")
                        .arg(f ? ms(f->page.first) : QStringLiteral("-"), 7)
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
        print(QStringLiteral("The floors at %1 y: the best statements for the same result, then a plain window of the"
                             " same controls for each window the step shows, built, shown and painted in the same run")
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
            print(QStringLiteral("  %1: %2").arg(o.name, notes.join(QStringLiteral(", "))));
            for (const QString &window : f->windows)
                print(QStringLiteral("      + ") + window);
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

    void targets() const
    {
        const int y = largest();
        if (y < 40) {
            print(QStringLiteral("The targets are judged on the 40-year studio (run without --years)."));
            return;
        }
        print(QStringLiteral("Targets at %1 y (met / MISSED / n/a: not asked of it)").arg(y));
        const double pages = pagesPeakMb();
        print(QStringLiteral("  %1 peak memory of a run that opens every page < 70 MB: %2 MB in the pages' own runs"
                             " (%3 MB with the benchmark's floors and checks)")
                  .arg(std::isnan(pages) ? QStringLiteral("n/a    ") : pages < 70 ? QStringLiteral("met    ")
                                                                                   : QStringLiteral("MISSED "),
                       ms(pages), ms(peakMb)));
        for (int op = 0; op < int(ops.size()); ++op) {
            const Operation &o = ops[size_t(op)];
            const Figures *f = at(op, y);
            QStringList verdicts;
            const auto verdict = [&](const QString &target, std::optional<bool> met, const QString &detail) {
                verdicts << QStringLiteral("    %1 %2: %3")
                                .arg(!met ? QStringLiteral("n/a    ") : *met ? QStringLiteral("met    ")
                                                                           : QStringLiteral("MISSED "),
                                     target, detail);
            };
            if (!f) {
                verdict(QStringLiteral("measured"), false, QStringLiteral("the step failed"));
            } else {
                if (o.kind == Kind::PageOpen)
                    verdict(QStringLiteral("first open < 50 ms"), f->page.first < 50,
                            QStringLiteral("%1 ms").arg(ms(f->page.first)));
                if (o.kind == Kind::Step) {
                    double worst = 0;
                    for (int size : years)
                        worst = std::max(worst, page(op, size));
                    verdict(QStringLiteral("< 16 ms"), worst < 16, QStringLiteral("at most %1 ms (median)").arg(ms(worst)));
                }
                const double ratio = f->page.median / f->floor.median;
                // A list page answers to its own factor; every other page to 2.
                const double factor = o.floorFactor > 0 ? o.floorFactor : o.kind == Kind::PageOpen ? 2.0 : 0.0;
                if (factor > 0)
                    verdict(QStringLiteral("within %1x of its floor").arg(factor), ratio <= factor,
                            QStringLiteral("%1x: %2 ms against %3 ms; %4 ms over")
                                .arg(QString::number(ratio, 'f', 2), ms(f->page.median), ms(f->floor.median),
                                     ms(std::max(0.0, f->page.median - factor * f->floor.median))));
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
                } else if (o.grows == Grows::WithStudents) {
                    // It may grow with the students it lists, and no table but theirs is read whole.
                    const double students = double(b.students) / std::max(1, a.students);
                    verdict(QStringLiteral("grows only with the students it lists"),
                            b.page.median <= 2 * students * a.page.median
                                && std::all_of(b.wholeTableReads.begin(), b.wholeTableReads.end(),
                                               [](const QString &t) { return t == QLatin1String("ClientDB"); }),
                            detail);
                } else {
                    verdict(QStringLiteral("grows with every row, once for a file"), std::nullopt, detail);
                }
            }
            print(QStringLiteral("  ") + o.name);
            for (const QString &line : verdicts)
                print(line);
        }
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

int run(const QStringList &arguments)
{
    std::vector<int> years{5, 20, 40};
    int runsCap = 1000;
    bool keep = false;
    QString only;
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

    Report report{years, {}, {}};
    for (Operation &op : allOperations())
        if (op.name.contains(only, Qt::CaseInsensitive))
            report.ops.push_back(std::move(op));
    if (report.ops.empty()) {
        std::fprintf(stderr, "no operation's name holds \"%s\"\n", only.toUtf8().constData());
        return 2;
    }
    bool failed = false;
#if defined(__SANITIZE_ADDRESS__)
    print(QStringLiteral("Built with sanitizers: the figures below are not the program's."));
#elif !defined(NDEBUG)
    print(QStringLiteral("A debug build: the figures below are not the program's."));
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report.peakMb = std::max(runPeakMb(), double(usage.ru_maxrss) / 1024);

    print(QString());
    report.table();
    print(QStringLiteral("Milliseconds. Each page step driven through its controls: the first run apart, the median of the"
                         " rest. The floor, as many runs likewise: the best statements for the same result through the"
                         " SQLite C API, and for a step that opens windows a plain Qt window of the same controls for"
                         " each, built, shown and painted in the same run. \"a disk sync\": the step writes, so its"
                         " figure (and its floor's) ends in the commit's sync of the file to the disk."));
    print(QStringLiteral("Peak memory of the run: %1 MB, of the pages' own runs: %2 MB (the benchmark's floors and"
                         " checks left out)")
              .arg(ms(report.peakMb), ms(report.pagesPeakMb())));
    print(QString());
    report.breakdown();
    print(QString());
    report.floors();
    print(QString());
    report.startUp();
    print(QString());
    report.targets();

    Dialogs::install(nullptr);
    Clock::install(nullptr);
    Screen::setSizeForTests(std::nullopt);
    if (failed)
        print(QStringLiteral("\nSome steps did not do their work (above): their figures are left out."));
    return failed ? 1 : 0;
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
