/*
 * Times the statements a SQLite connection runs, through SQLite's trace hook. start clears earlier
 * results and registers onTrace, which notes when a statement begins and turns that into a
 * finished entry at its profile event. stop unhooks the connection, which must still be open, but
 * keeps the entries for reading.
 */
#include "StatementClock.h"

#include <sqlite3.h>

namespace velmora::bench {

void StatementClock::start(sqlite3 *db)
{
    stop();
    m_running.clear();
    m_done.clear();
    m_db = db;
    if (m_db)
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementClock::onTrace, this);
}

void StatementClock::stop()
{
    if (m_db)
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    m_db = nullptr;
}

double StatementClock::totalMs() const
{
    double total = 0;
    for (const Statement &s : m_done)
        total += s.ms;
    return total;
}

int StatementClock::onTrace(unsigned kind, void *self, void *statement, void *)
{
    auto *clock = static_cast<StatementClock *>(self);
    auto *stmt = static_cast<sqlite3_stmt *>(statement);
    const auto now = std::chrono::steady_clock::now();
    if (kind == SQLITE_TRACE_STMT) {
        // try_emplace leaves an existing entry alone, so the first time stands until the profile
        // event erases it; the next run of the same handle then starts anew.
        clock->m_running.try_emplace(stmt, now); // also told again for a trigger's statements
    } else if (kind == SQLITE_TRACE_PROFILE) {
        const auto began = clock->m_running.find(stmt);
        if (began != clock->m_running.end()) {
            clock->m_done.push_back({QString::fromUtf8(sqlite3_sql(stmt)),
                                     std::chrono::duration<double, std::milli>(now - began->second).count(),
                                     !sqlite3_stmt_readonly(stmt)});
            clock->m_running.erase(began);
        }
    }
    return 0;
}

} // namespace velmora::bench
