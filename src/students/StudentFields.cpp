#include "students/StudentFields.h"

#include "common/Application.h"
#include "platform/Dialogs.h"
#include "students/StudentStore.h"

namespace velmora {

void keepStudentField(FieldWatcher &watcher, const FieldColumn &entry, const StudentRow &student,
                      const QString &value)
{
    if (entry.saving != Saving::OnLeave || !watcher.isUnsaved(entry.field))
        return;
    if (StudentStore::writeColumn(student, entry.column, value) != StudentStore::Write::Failed) {
        watcher.setUnsaved(entry.field, false);
        return;
    }
    if (!Vlrdatabase5 || !Vlrdatabase5->isReadOnly()) {
        Dialogs::current().message(QStringLiteral("The change could not be saved to the database."));
        return; // tried again at the page's next store
    }
    // A file that cannot be written never takes the change: the field shows
    // again what the file holds, so nothing looks kept that was not.
    Dialogs::current().message(QStringLiteral("The database file cannot be changed, so this change was not kept."));
    if (auto stored = StudentStore::read(student); stored && !stored->eof()) {
        const FieldWatcher::Loading loading(watcher);
        setFieldText(entry.field, stored->field(entry.column));
    }
    watcher.setUnsaved(entry.field, false);
}

} // namespace velmora
