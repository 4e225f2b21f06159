#pragma once
// Keeping a student's field in the student's row, for the pages whose fields
// save themselves when left (Student Details, billing details).

#include "common/FieldMap.h"
#include "platform/FieldWatcher.h"
#include "students/StudentStore.h"

namespace velmora {

// Writes the field's value into its column of the student's row,
// when the field holds an edit not yet kept: a field left unedited writes
// nothing, so a stored text it cannot show exactly stays as it is. A field
// whose write failed stays unsaved (the page's next store tries again) and
// the user is told in one sentence; on a file that cannot be written at all
// the user is told and the field shows the stored text again. A number with
// no row yet (a new student) keeps the text on the page for the insert.
void keepStudentField(FieldWatcher &watcher, const FieldColumn &entry, const StudentRow &student,
                      const QString &value);

} // namespace velmora
