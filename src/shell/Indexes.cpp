#include "shell/Indexes.h"

#include "platform/Database.h"

namespace velmora {

namespace {

// Taken from data/schema.sql when the program is built, so a new file and an
// old one get the same indexes from one text.
constexpr const char *kIndexStatements[] = {
#include "SchemaIndexes.inc"
};

} // namespace

QStringList indexStatements()
{
    QStringList statements;
    for (const char *statement : kIndexStatements)
        statements << QString::fromUtf8(statement);
    return statements;
}

bool makeIndexes(Database &db)
{
    // One transaction: a file that lacks them all is written and synced once.
    Transaction together(db);
    if (!together.active())
        return false;
    bool all = true;
    for (const QString &statement : indexStatements())
        all = db.execute(statement) && all;
    return together.commit() && all;
}

} // namespace velmora
