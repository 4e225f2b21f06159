#pragma once
// The teacher's heading on the invoice form (name, address, business numbers):
// read from its row when the form opens or shows a stored invoice, written
// back with every edit. A write the database refuses is said once; the
// typing after it is kept on the fields and written with the next Store,
// close or load.

#include <QString>

class QLineEdit;
class QTextEdit;

namespace velmora {

class InvoiceHeading {
public:
    InvoiceHeading(QLineEdit *name, QTextEdit *address, QTextEdit *phone);

    // Fills the fields from the heading row; a heading typed that could not
    // be written yet is written first, and kept on the fields while it
    // still cannot be.
    void load();
    // Writes the fields to the heading row; false when the database refused.
    // Nothing is written while the fields fill, nor before the first load.
    bool write();
    // An edit of a field: written at once, unless a write was refused
    // before; then it waits with that one for the Store, the close or a load.
    void edited();
    // A heading that could not be written is tried once more; when it still
    // cannot be, the user says whether the form goes without it.
    bool mayGo();
    // Tried again with the invoice when an earlier write was refused.
    void writeIfPending();

    // The name shows grey while the page is printed or written, white again after.
    void greyName();
    void whiteName();

private:
    // The heading's text for the database: a field left as it was loaded
    // gives the stored text exactly, an edited one keeps the stored line ends.
    static QString storedText(const QString &shown, const QString &stored, const QString &loadedShown);
    void keepShown();

    QLineEdit *m_name;
    QTextEdit *m_address;
    QTextEdit *m_phone;
    // The heading as it was read, and as its fields showed it then.
    QString m_storedName, m_storedAddress, m_storedPhone;
    QString m_loadedName, m_loadedAddress, m_loadedPhone;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_failTold = false;
    bool m_pending = false;
    bool m_grey = false;
};

} // namespace velmora
