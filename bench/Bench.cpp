// The benchmark: makes studios of 5, 20 and 40 years, drives every page on
// each through its own controls, runs the same statements raw on the same file
// for the floor, and prints the figures beside the targets.
//
//   velmora_bench [--years 5,20,40] [--runs N] [--only TEXT] [--keep]
//                 [--perf CONTROL-FIFO ACK-FIFO]
//
// --years: the studio sizes to run; --runs: at most so many runs of each step
// (a quick check); --only: the operations whose name holds the text; --keep:
// the studios' program folders stay, for a look; --perf: profile only the
// timed steps, under
//   perf record --control fifo:CONTROL-FIFO,ACK-FIFO --delay=-1 -g velmora_bench ... --perf CONTROL-FIFO ACK-FIFO
//
// Exits non-zero when a step did not do its work (so no figure times an empty
// step) or a studio could not be made; a missed target is reported, not fatal.
#include "Bench.h"
#include "Drive.h"
#include "StatementClock.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QApplication>
#include <QElapsedTimer>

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

struct Figures {
    double pageMs = NAN;
    double rawMs = NAN;
    // Of the median run: the time in the page's statements and the costliest one.
    double statementsMs = NAN;
    StatementClock::Statement costliest;
    QStringList wholeTableReads;
    // Statements the page ran that the raw run does not, and the reverse.
    QStringList onlyInPage, onlyInRaw;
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
    figures.pageMs = median(times);
    // The run nearest the median tells where the time went.
    const PageRun &typical = *std::min_element(page.begin(), page.end(), [&](const PageRun &a, const PageRun &b) {
        return std::abs(a.ms - figures.pageMs) < std::abs(b.ms - figures.pageMs);
    });
    QStringList pageTexts;
    figures.statementsMs = 0;
    for (const StatementClock::Statement &st : typical.statements) {
        figures.statementsMs += st.ms;
        pageTexts << st.text;
        if (st.ms > figures.costliest.ms)
            figures.costliest = st;
    }
    figures.students = studio.count(QStringLiteral("ClientDB"));

    double best = INFINITY;
    for (int i = 0; i < runs && figures.failure.isEmpty(); ++i) {
        Run run{studio, dialogs, i, runs};
        std::vector<Sql> statements;
        try {
            statements = op.raw(run);
        } catch (const std::exception &e) {
            figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(QString::fromStdString(e.what()));
            break;
        }
        if (i == 0) {
            QStringList rawTexts;
            for (const Sql &sql : statements) {
                rawTexts << sql.text;
                for (const QString &table : studio.sql().wholeTableReads(sql))
                    if (!figures.wholeTableReads.contains(table))
                        figures.wholeTableReads << table;
            }
            // The program's start opens its connection inside the step, before it can be watched.
            if (!op.rawOpensConnection) {
                figures.onlyInPage = missingFrom(pageTexts, rawTexts);
                figures.onlyInRaw = missingFrom(rawTexts, pageTexts);
            }
        }
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<SqlFile> own;
        SqlFile *sql = &studio.sql();
        if (op.rawOpensConnection) {
            own = std::make_unique<SqlFile>(studio.databasePath());
            sql = own.get();
        }
        for (const Sql &statement : statements) {
            if (!sql->run(statement)) {
                figures.failure = QStringLiteral("raw run %1: %2").arg(i + 1).arg(sql->error());
                break;
            }
        }
        best = std::min(best, milliseconds(timer));
    }
    figures.rawMs = best;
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

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

struct Report {
    std::vector<int> years;
    std::vector<Operation> ops;
    std::map<std::pair<int, int>, Figures> figures; // (operation, years)

    const Figures *at(int op, int y) const
    {
        auto it = figures.find({op, y});
        return it == figures.end() || !it->second.failure.isEmpty() ? nullptr : &it->second;
    }
    double page(int op, int y) const { return at(op, y) ? at(op, y)->pageMs : NAN; }
    double raw(int op, int y) const { return at(op, y) ? at(op, y)->rawMs : NAN; }

    // The studio the floor is shown for: 20 years, else the nearest one run.
    int floorYears() const
    {
        return *std::min_element(years.begin(), years.end(),
                                 [](int a, int b) { return std::abs(a - 20) < std::abs(b - 20); });
    }

    void table() const
    {
        const int fy = floorYears();
        QString header = QStringLiteral("%1 |").arg(QStringLiteral("operation"), -34);
        for (int y : years)
            header += QStringLiteral(" %1 |").arg(QStringLiteral("%1 y").arg(y), 8);
        header += QStringLiteral(" %1 | %2").arg(QStringLiteral("floor at %1 y").arg(fy), 13).arg(QStringLiteral("ratio"), 6);
        print(header);
        print(QString(header.size(), '-'));
        for (int op = 0; op < int(ops.size()); ++op) {
            QString line = QStringLiteral("%1 |").arg(ops[size_t(op)].name, -34);
            for (int y : years)
                line += QStringLiteral(" %1 |").arg(ms(page(op, y)), 8);
            const double ratio = page(op, fy) / raw(op, fy);
            line += QStringLiteral(" %1 | %2")
                        .arg(ms(raw(op, fy)), 13)
                        .arg(std::isnan(ratio) ? QStringLiteral("-") : QString::number(ratio, 'f', 1) + 'x', 6);
            print(line);
        }
    }

    // Where the page's time went on the largest studio: its statements (the
    // rows copied into its record sets included) and the rest, the widgets.
    void breakdown() const
    {
        const int y = years.back();
        const QString header = QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                   .arg(QStringLiteral("at %1 y").arg(y), -34)
                                   .arg(QStringLiteral("page"), 8)
                                   .arg(QStringLiteral("in SQL"), 8)
                                   .arg(QStringLiteral("the rest"), 8)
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
            print(QStringLiteral("%1 | %2 | %3 | %4 | %5")
                      .arg(ops[size_t(op)].name, -34)
                      .arg(ms(f->pageMs), 8)
                      .arg(watched ? ms(f->statementsMs) : QStringLiteral("?"), 8)
                      .arg(watched ? ms(f->pageMs - f->statementsMs) : QStringLiteral("?"), 8)
                      .arg(watched ? QStringLiteral("%1 ms %2").arg(ms(f->costliest.ms), costliest)
                                   : QStringLiteral("(its connection opens inside the step)")));
        }
    }

    // The sizes measured, smallest and largest, for the growth target.
    std::pair<int, int> span() const { return {years.front(), years.back()}; }

    void targets() const
    {
        const auto has = [&](int y) { return std::find(years.begin(), years.end(), y) != years.end(); };
        if (!has(20) || !has(40) || years.front() >= 20) {
            print(QStringLiteral("The targets are judged on studios of 5, 20 and 40 years (run without --years)."));
            return;
        }
        print(QStringLiteral("Targets (met / MISSED / n/a: not asked of it)"));
        for (int op = 0; op < int(ops.size()); ++op) {
            const Operation &o = ops[size_t(op)];
            QStringList verdicts;
            const auto verdict = [&](const QString &target, std::optional<bool> met, const QString &detail) {
                verdicts << QStringLiteral("    %1 %2: %3")
                                .arg(!met ? QStringLiteral("n/a    ") : *met ? QStringLiteral("met    ")
                                                                           : QStringLiteral("MISSED "),
                                     target, detail);
            };
            const auto measured = [&](int y) { return at(op, y) != nullptr; };

            if (o.kind == Kind::PageOpen) {
                std::optional<bool> met;
                if (measured(20) || measured(40))
                    met = (!measured(20) || page(op, 20) < 100) && (!measured(40) || page(op, 40) < 200);
                verdict(QStringLiteral("opens < 100 ms at 20 y, < 200 ms at 40 y"),
                        measured(20) && measured(40) ? met : std::optional<bool>(),
                        QStringLiteral("%1 ms at 20 y, %2 ms at 40 y").arg(ms(page(op, 20)), ms(page(op, 40))));
            } else if (o.kind == Kind::Step) {
                double worst = 0;
                for (int y : years)
                    worst = std::max(worst, page(op, y));
                verdict(QStringLiteral("< 16 ms"), measured(years.back()) ? std::optional<bool>(worst < 16) : std::nullopt,
                        QStringLiteral("at most %1 ms").arg(ms(worst)));
            }

            if (measured(20)) {
                const double floor20 = raw(op, 20), ratio = page(op, 20) / floor20;
                if (floor20 > 2)
                    verdict(QStringLiteral("within 2x of a floor over 2 ms"), ratio <= 2,
                            QStringLiteral("%1x of %2 ms").arg(QString::number(ratio, 'f', 1), ms(floor20)));
                else
                    verdict(QStringLiteral("floor under 2 ms, no ratio asked"), true,
                            QStringLiteral("floor %1 ms").arg(ms(floor20)));
            } else {
                verdict(QStringLiteral("within 2x of its floor"), std::nullopt, QStringLiteral("needs the 20 y studio"));
            }

            const auto [small, large] = span();
            if (small != large && measured(small) && measured(large)) {
                const Figures &a = *at(op, small), &b = *at(op, large);
                const QString reads = b.wholeTableReads.isEmpty() ? QStringLiteral("none")
                                                                  : b.wholeTableReads.join(QStringLiteral(", "));
                QString detail = QStringLiteral("%1 ms at %2 y, %3 ms at %4 y")
                                     .arg(ms(a.pageMs)).arg(small).arg(ms(b.pageMs)).arg(large);
                // Making an index reads its table through, which no query plan tells.
                if (o.grows != Grows::EveryRowOnce)
                    detail += QStringLiteral("; tables read whole: ") + reads;
                if (o.grows == Grows::Not) {
                    verdict(QStringLiteral("flat as the studio grows"),
                            b.pageMs <= std::max(2 * a.pageMs, a.pageMs + 1.0), detail);
                } else if (o.grows == Grows::WithStudents) {
                    // It may grow with the students it lists, and no table but theirs is read whole.
                    const double students = double(b.students) / std::max(1, a.students);
                    verdict(QStringLiteral("grows only with the students it lists"),
                            b.pageMs <= 2 * students * a.pageMs
                                && std::all_of(b.wholeTableReads.begin(), b.wholeTableReads.end(),
                                               [](const QString &t) { return t == QLatin1String("ClientDB"); }),
                            detail);
                } else {
                    verdict(QStringLiteral("grows with every row, once for a file"), std::nullopt, detail);
                }
            } else {
                verdict(QStringLiteral("growth"), std::nullopt, QStringLiteral("needs two studio sizes"));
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
    }

    print(QString());
    report.table();
    print(QStringLiteral("Milliseconds. Each page step driven through its controls, the median of its runs; the floor, "
                         "the same statements through the SQLite C API on the same file, the best of as many runs."));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    print(QStringLiteral("Peak memory of the run: %1 MB").arg(QString::number(double(usage.ru_maxrss) / 1024, 'f', 1)));
    print(QString());
    report.breakdown();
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
