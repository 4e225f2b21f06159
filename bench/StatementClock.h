#pragma once
// Watches the program's own connection while a step runs: which statements
// the page ran, and how long each took from its first step to its end (the
// rows copied into the page's record set included). What is left of the
// step's time went to the widgets.

#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::bench {

class StatementClock {
public:
    struct Statement {
        QString text;
        double ms = 0;
        bool writes = false; // it changed the file, so its commit syncs it to the disk
    };

    // Starts watching the connection (nothing when it is null); ends with stop() or at destruction.
    void start(sqlite3 *db);
    void stop();
    ~StatementClock() { stop(); }

    const std::vector<Statement> &statements() const { return m_done; }
    double totalMs() const;

private:
    static int onTrace(unsigned kind, void *self, void *statement, void *detail);

    sqlite3 *m_db = nullptr;
    std::map<sqlite3_stmt *, std::chrono::steady_clock::time_point> m_running;
    std::vector<Statement> m_done;
};

} // namespace velmora::bench
