#include "students/StudentFields.h"

#include "platform/Dialogs.h"
#include "students/StudentStore.h"

namespace velmora {

void keepStudentField(FieldWatcher &watcher, const FieldColumn &entry, const QString &clientId,
                      const QString &value)
{
    if (entry.saving != Saving::OnLeave || !watcher.isUnsaved(entry.field))
        return;
    if (StudentStore::writeColumn(clientId, entry.column, value) == StudentStore::Write::Failed) {
        Dialogs::current().message(QStringLiteral("The change could not be saved to the database."));
        return;
    }
    watcher.setUnsaved(entry.field, false);
}

} // namespace velmora
