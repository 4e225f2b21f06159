#include "invoices/InvoiceHeading.h"

#include "invoices/InvoiceStore.h"
#include "platform/Dialogs.h"
#include "platform/FieldWatcher.h"

#include <QLineEdit>
#include <QTextEdit>

namespace velmora {

namespace {

QString headingStyle(const QString &background)
{
    return QStringLiteral("color: #000000; background: %1;").arg(background);
}

const QString kWhite = QStringLiteral("#ffffff");

} // namespace

InvoiceHeading::InvoiceHeading(QLineEdit *name, QTextEdit *address, QTextEdit *phone)
    : m_name(name), m_address(address), m_phone(phone)
{
    // Set once: a style sheet applied again costs a restyle of the field each time.
    m_name->setStyleSheet(headingStyle(kWhite));
    m_address->setStyleSheet(headingStyle(kWhite));
    m_phone->setStyleSheet(headingStyle(kWhite));
}

void InvoiceHeading::load()
{
    if (m_pending && !write())
        return;
    // Loading is no edit: nothing is written back while the fields fill.
    const Loading loading(m_loading);
    if (const auto heading = InvoiceStore::readHeading()) {
        m_name->setText(heading->name);
        m_name->setCursorPosition(0);
        m_address->setPlainText(heading->address);
        m_phone->setPlainText(heading->phone);
        m_storedName = heading->name;
        m_storedAddress = heading->address;
        m_storedPhone = heading->phone;
    } else {
        m_storedName = m_name->text();
        m_storedAddress = m_address->toPlainText();
        m_storedPhone = m_phone->toPlainText();
    }
    keepShown();
    m_loaded = true;
}

void InvoiceHeading::keepShown()
{
    m_loadedName = m_name->text();
    m_loadedAddress = m_address->toPlainText();
    m_loadedPhone = m_phone->toPlainText();
}

QString InvoiceHeading::storedText(const QString &shown, const QString &stored, const QString &loadedShown)
{
    if (shown == loadedShown)
        return stored;
    // The text fields give line feeds; the row keeps the line ends it came with.
    QString lineEnd = QStringLiteral("\n");
    if (stored.contains(QStringLiteral("\r\n")))
        lineEnd = QStringLiteral("\r\n");
    else if (stored.contains('\r'))
        lineEnd = QStringLiteral("\r");
    return QString(shown).replace('\n', lineEnd);
}

bool InvoiceHeading::write()
{
    if (m_loading || !m_loaded)
        return true;
    const InvoiceStore::Heading heading{storedText(m_name->text(), m_storedName, m_loadedName),
                                        storedText(m_address->toPlainText(), m_storedAddress, m_loadedAddress),
                                        storedText(m_phone->toPlainText(), m_storedPhone, m_loadedPhone)};
    const bool written = InvoiceStore::writeHeading(heading);
    m_pending = !written;
    // Said once: the heading is tried again with every change, Store and close.
    if (!written && !m_failTold) {
        m_failTold = true;
        Dialogs::current().message(QStringLiteral("The invoice heading could not be saved to the database."));
    }
    if (written) {
        m_failTold = false;
        m_storedName = heading.name;
        m_storedAddress = heading.address;
        m_storedPhone = heading.phone;
        keepShown();
    }
    return written;
}

void InvoiceHeading::edited()
{
    // Once a write was refused (the file held by another program, say), the
    // typing is kept on the fields and written with the next Store, close or
    // load: no key waits for the file again.
    if (m_pending)
        return;
    write();
}

void InvoiceHeading::writeIfPending()
{
    if (m_pending)
        write();
}

bool InvoiceHeading::mayGo()
{
    if (!m_pending || write())
        return true;
    return Dialogs::current().ask(QStringLiteral("The invoice heading could not be saved to the database. "
                                                 "Close the form without it?"),
                                  false)
           == Answer::Yes;
}

void InvoiceHeading::greyName()
{
    m_name->setStyleSheet(headingStyle(QStringLiteral("#c0c0c0")));
    m_grey = true;
}

void InvoiceHeading::whiteName()
{
    if (!m_grey)
        return;
    m_name->setStyleSheet(headingStyle(kWhite));
    m_grey = false;
}

} // namespace velmora
