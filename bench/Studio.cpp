/*
 * Fills a temporary program folder with a made-up teaching business and reads it back through a
 * second connection. The first constructor makes the folder, has generate() write the database
 * through raw SQLite calls, then opens the finished file with SqlFile; the second only opens a
 * folder that exists. Inside generate() the schema must come before the prepared inserts, and the
 * students before the invoices, ledger rows and diary pages, which take their people from the
 * student list kept in memory. One random generator feeds all the rows, so adding, dropping or
 * moving a draw changes the data after it. Errors collect in m_error, and listOrder(), count() and
 * sql() need the SqlFile that exists only once generation has succeeded.
 */
#include "Studio.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <random>
#include <string>

namespace velmora::bench {

namespace {

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Some names hold an apostrophe or a space. They reach SQLite as bound values, so they need no
// quoting, but the e-mail text built from them has to replace those characters.
const char *const kLastNames[] = {
    "Smith",    "Jones",     "Williams", "Brown",   "Taylor",  "Davies",   "Wilson",   "Evans",   "Thomas",
    "Johnson",  "Roberts",   "Walker",   "Wright",  "Robinson", "Thompson", "White",   "Hughes",  "Edwards",
    "Green",    "Hall",      "Wood",     "Harris",  "Lewis",   "Martin",   "Jackson",  "Clarke",  "Turner",
    "Hill",     "Scott",     "Cooper",   "Morris",  "Ward",    "Moore",    "King",     "Watson",  "Baker",
    "Harrison", "Morgan",    "Patel",    "Young",   "Allen",   "Mitchell", "Anderson", "Phillips", "Lee",
    "Bell",     "Parker",    "Davis",    "O'Brien", "McKenzie", "Nguyen",  "Kowalski", "Rossi",   "Schmidt",
    "Dubois",   "Tanaka",    "Murphy",   "Kelly",   "Fraser",  "Campbell", "Stewart",  "Murray",  "Reid",
    "Ross",     "Graham",    "Hamilton", "Gordon",  "Russell", "Kennedy",  "Duncan",   "Ferguson", "Hunter",
    "Van Dyke", "de Souza",  "Okafor",   "Haddad",  "Larsen",  "Novak",    "Silva",    "Zhang",   "Wang",
};
const char *const kFirstNames[] = {
    "Olivia", "Amelia", "Isla",   "Ava",    "Mia",    "Grace",  "Ruby",   "Sophie", "Chloe",  "Lily",
    "Emily",  "Ella",   "Zoe",    "Hannah", "Lucy",   "Alice",  "Ivy",    "Freya",  "Matilda", "Rose",
    "Oliver", "Noah",   "Jack",   "Leo",    "William", "Lucas", "Thomas", "Henry",  "Charlie", "James",
    "Samuel", "Max",    "Oscar",  "Archie", "Ethan",  "Harry",  "Louis",  "Isaac",  "Hugo",   "Felix",
    "Ben",    "Daniel", "Adam",   "Liam",   "Ryan",   "Sean",   "Toby",   "Finn",   "Joel",   "Aiden",
};
const char *const kStreets[] = {"Elm Street", "High Street", "Station Road", "Church Lane", "Park Avenue",
                                "Mill Road",  "Victoria Road", "Queen Street", "Bay Road",  "Ridge Crescent"};
const char *const kSuburbs[] = {"Northcote", "Brunswick", "Fitzroy", "Carlton", "Richmond", "Hawthorn", "Kew",
                                "St Kilda",  "Elwood",    "Preston"};
const char *const kCities[] = {"Melbourne", "Geelong", "Ballarat", "Bendigo"};
const char *const kInstruments[] = {"Piano", "Violin", "Cello", "Flute", "Guitar", "Voice", "Theory"};
const char *const kMethods[] = {"Cash", "Cheque", "Transfer"};
// Four of the nine entries are empty, so a little under half of the diary pages get no memo.
const char *const kMemos[] = {"", "", "", "", "Recital practice at 4", "Exam entries due", "Tune the piano",
                              "Concert in the hall tonight", "Order new theory books"};

// The date must be valid, because an invalid QDate has month 0 and would index before the table.
// The day isn't padded and the month names don't depend on the locale: 1 January 2010 gives
// "1-Jan-2010".
std::string dayText(const QDate &date)
{
    return std::to_string(date.day()) + '-' + kMonths[date.month() - 1] + '-' + std::to_string(date.year());
}

// One prepared insert into a table, every value bound as text.
class Insert {
public:
    // The table has to exist already, since the statement is prepared here. Names go straight into
    // the SQL while values become placeholders: columns a and b give "(a, b) VALUES (?, ?)". A
    // failed prepare is only remembered, and add() then does nothing.
    Insert(sqlite3 *db, const std::string &table, std::initializer_list<const char *> columns)
        : m_db(db), m_columns(int(columns.size()))
    {
        std::string names, marks;
        for (const char *column : columns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
            marks += marks.empty() ? "?" : ", ?";
        }
        const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
            m_failed = true;
    }
    ~Insert() { sqlite3_finalize(m_stmt); }

    // Values go by position, in the order of the constructor's columns. A wrong count or a failed
    // step marks the insert as failed for good and later calls return at once, so a caller can add
    // many rows and check failed() a single time at the end.
    void add(const std::vector<std::string> &values)
    {
        if (m_failed || int(values.size()) != m_columns) {
            m_failed = true;
            return;
        }
        // SQLite numbers parameters from 1, hence i + 1. The length is passed explicitly, and an
        // empty string is stored as empty text, not as NULL.
        for (int i = 0; i < m_columns; ++i)
            sqlite3_bind_text(m_stmt, i + 1, values[i].data(), int(values[i].size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            m_failed = true;
        // The statement must be reset before the next row's values can be bound to it.
        sqlite3_reset(m_stmt);
    }
    bool failed() const { return m_failed; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_columns;
    bool m_failed = false;
};

// The list's length comes from its type, so entries can be added to a table without touching the
// callers. Each call uses up one draw.
template <class T, size_t N>
const T &pick(const T (&list)[N], std::mt19937 &random)
{
    return list[random() % N];
}

// Works in whole cents to avoid rounding: 13500 gives "135.00", and 2405 gives "24.05" thanks to
// the extra zero. The callers pass positive amounts; the remainder of a negative one would carry
// its own minus sign.
std::string money(int cents)
{
    return std::to_string(cents / 100) + '.' + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

} // namespace

// Gives other code the same text the rows are filled with, so a date looked up as text matches
// what is stored.
QString dateText(const QDate &date)
{
    return QString::fromStdString(dayText(date));
}

// m_folder is initialised from m_dir, which works because the class declares m_dir first; keep
// that order. If the folder or generate() fails, the constructor returns with m_error set and
// m_sql still null, so ok() must be checked before anything that uses sql().
Studio::Studio(int years) : m_years(years), m_dir(std::make_unique<QTemporaryDir>()), m_folder(m_dir->path())
{
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QDir(folder()).mkpath(QStringLiteral("Resources"));
    // The results of the copies aren't looked at, so a missing picture doesn't make the studio
    // fail.
    for (const char *picture : {"logosmall.JPG", "music scroll Small.jpg"})
        QFile::copy(QStringLiteral(VELMORA_PICTURES_DIR "/") + picture, folder() + "/Resources/" + picture);

    // Times generate() alone, which includes reading the schema; making the folder and copying the
    // pictures fall outside.
    QElapsedTimer clock;
    clock.start();
    if (!generate())
        return;
    secondsToMake = double(clock.nsecsElapsed()) / 1e9;
    // Read after the commit and before SqlFile opens the file, so it is the size as generated.
    fileBytes = QFileInfo(databasePath()).size();

    m_sql = std::make_unique<SqlFile>(databasePath());
    if (!m_sql->ok())
        m_error = m_sql->error();
}

// Nothing is generated here: m_dir stays null, which makes keep() do nothing, and the timing, size
// and row counts stay at zero. The number of years is taken on the caller's word and not compared
// with the file.
Studio::Studio(const QString &folder, int years) : m_years(years), m_folder(folder)
{
    m_sql = std::make_unique<SqlFile>(databasePath());
    if (!m_sql->ok())
        m_error = m_sql->error();
}

QString Studio::databasePath() const
{
    return folder() + QStringLiteral("/VLRdatabase5.rsd");
}

bool Studio::generate()
{
    QFile schemaFile(QStringLiteral(VELMORA_SCHEMA_FILE));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read " VELMORA_SCHEMA_FILE);
        return false;
    }
    const QByteArray schema = schemaFile.readAll();

    sqlite3 *db = nullptr;
    // The exits after this point go through here. An empty text means success and becomes the
    // return value true; other text is kept in m_error.
    const auto done = [&](const QString &error) {
        if (!error.isEmpty())
            m_error = error;
        sqlite3_close(db);
        return error.isEmpty();
    };
    if (sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK)
        return done(QStringLiteral("cannot create the studio's file"));
    // Made once and thrown away with the folder: no journal, no syncing. The
    // program opens it later with its own settings.
    char *message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, &message)
            != SQLITE_OK
        || sqlite3_exec(db, schema.constData(), nullptr, nullptr, &message) != SQLITE_OK
        || sqlite3_exec(db, "BEGIN", nullptr, nullptr, &message) != SQLITE_OK) {
        const QString error = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        return done(QStringLiteral("cannot make the studio's tables: ") + error);
    }

    // The seed depends only on the number of years, so one build makes the same studio again for
    // the same number.
    std::mt19937 random(unsigned(m_years) * 7919u);
    // With three years and a last day in 2024 this is 2022.
    const int firstYear = kLastDay.year() - m_years + 1;
    students = kStudentsPerYear * m_years;

    // Students: a hundred start each year and stay three years.
    struct Pupil {
        std::string id, first, last;
    };
    // Kept in order of joining, a hundred to a year, with index k holding student number 500 + k.
    // The choice of active students below relies on this layout.
    std::vector<Pupil> pupils;
    pupils.reserve(size_t(students));
    // The 28 columns here and the 28 values in student.add() must stay in step, as they are
    // matched by position alone.
    Insert student(db, "ClientDB",
                   {"ClientID", "FirstName", "LastName", "StreetName", "Suburb", "Zip", "City", "EMail", "Fax",
                    "PhoneHome", "PhoneWork", "DOB", "Comments", "appnt", "Clinxtr1", "Clinxtr2", "Clinxt3",
                    "BillFirstName", "BillLastName", "BillStreetName", "BillSuburb", "BillZip", "BillCity",
                    "BillEMail", "BillFax", "BillPhoneHome", "BillPhoneWork", "BillComments"});
    for (int k = 0; k < students; ++k) {
        // With 2022 as the first year, k = 150 is student 650, who joined in 2023.
        const int joined = firstYear + k / kStudentsPerYear;
        Pupil p{std::to_string(500 + k), pick(kFirstNames, random), pick(kLastNames, random)};
        const std::string street = std::to_string(1 + random() % 180) + ' ' + pick(kStreets, random);
        const std::string suburb = pick(kSuburbs, random);
        const std::string zip = std::to_string(3000 + random() % 200);
        const std::string city = pick(kCities, random);
        const std::string phone = std::string("03 9").append(std::to_string(100 + random() % 900)) + ' ' + std::to_string(1000 + random() % 9000);
        const std::string mobile = std::string("04").append(std::to_string(10000000 + random() % 90000000));
        // Students are 6 to 35 years younger than their joining year. Days stop at 28 so that the
        // date is valid in whichever month is drawn.
        const QDate born(joined - 6 - int(random() % 30), 1 + int(random() % 12), 1 + int(random() % 28));
        const QDate booked(std::min(joined + 2, kLastDay.year()), 1 + int(random() % 12), 1 + int(random() % 28));
        // Runs from -135 to 225 in steps of 45, so the division by 45 further down is exact and
        // gives -3 to 5.
        const int balance = int(random() % 9) * 45 - 135;
        // Anyone under 18 by the last year gets billing details, and so does about half of the
        // rest. The draw happens only for the older ones.
        const bool child = kLastDay.year() - born.year() < 18 || random() % 2 == 0;
        const std::string parent = pick(kFirstNames, random);
        std::string email = p.first + '.' + p.last + "@example.com";
        // "Olivia.Van Dyke" becomes "olivia.van_dyke". The cast matters because tolower() is
        // undefined for negative char values.
        for (char &c : email)
            c = char(std::tolower(static_cast<unsigned char>(c == ' ' || c == '\'' ? '_' : c)));
        // The mobile number goes into the Fax column. The work phone is blank for about two
        // students in three and otherwise repeats the home phone.
        student.add({p.id, p.first, p.last, street, suburb, zip, city, email, mobile, phone,
                     random() % 3 ? "" : phone, dayText(born),
                     std::string("Started ").append(pick(kInstruments, random)) + " in " + std::to_string(joined)
                         + ".\nPrefers afternoon lessons.",
                     dayText(booked), std::to_string(balance), std::to_string(balance / 45),
                     "45", child ? parent : "", child ? p.last : "", child ? street : "", child ? suburb : "",
                     child ? zip : "", child ? city : "", child ? "parent@example.com" : "", "",
                     child ? phone : "", "", child ? "Pays by the term" : ""});
        // Moved only now, because the row above still reads p.
        pupils.push_back(std::move(p));
    }

    // The uneven spellings, such as Descrpt2 beside Descript3, go into the SQL as written, so they
    // have to match the schema's own names.
    Insert invoice(db, "InvoiceDB",
                   {"RefID", "ClientID", "Name", "Description", "Descrpt2", "Descript3", "Descrpt4", "Quantity",
                    "Quantity2", "Quantity3", "Quantity4", "UnitPrice", "UnitPrice2", "UnitPrice3", "UnitPrice4",
                    "SubTotal", "SubTotal2", "SubTotal3", "SubTotal4", "Total", "DateDue", "Paid", "Paidate",
                    "Invxtr1"});
    // Amount carries credits and Attndxtr1 debits; Attndxtr2 links a copied payment to its invoice
    // number.
    Insert ledger(db, "AttendanceDB",
                  {"RefID", "ClientID", "Date", "Amount", "Attndxtr1", "Attndxtr2", "Method", "Show", "Comments"});
    Insert page(db, "DiaryDB",
                {"Date", "SixAM", "SevenAM", "EightAM", "NineAM", "TenAM", "ElevenAM", "TwelveAM", "OnePM",
                 "TwoPM", "ThreePM", "FourPM", "FivePM", "SixPM", "SevenPM", "EightPM", "NinePM", "Memos"});

    // Both numbers run on across the years instead of starting again, so no reference is used
    // twice within a table.
    int invoiceRef = 200, ledgerRef = 1;
    for (int y = 0; y < m_years; ++y) {
        const int year = firstYear + y;
        // Limits a year to those who joined in it or in the two years before. For y = 4 the range
        // is 200 to 499; for y = 0 it is 0 to 99. It is never empty, so the remainder in active()
        // is well defined.
        const int from = std::max(0, y - 2) * kStudentsPerYear, to = (y + 1) * kStudentsPerYear;
        const auto active = [&]() -> const Pupil & { return pupils[size_t(from + int(random() % unsigned(to - from)))]; };
        const QDate jan1(year, 1, 1);
        const auto someDay = [&] { return jan1.addDays(random() % unsigned(jan1.daysInYear())); };

        // Invoices; the paid ones are copied into the ledger as credits.
        int copied = 0;
        for (int i = 0; i < kInvoicesPerYear; ++i) {
            const Pupil &p = active();
            const QDate issued = someDay();
            const int lessons = 2 + int(random() % 4);
            const std::string sub = money(lessons * 4500);
            // An invoice counts as paid only if more than 30 days remain before the last day, and
            // then nine times in ten. The payment is dated ten days after issue, so it can't fall
            // beyond the last day.
            const bool paid = issued.addDays(30) < kLastDay && random() % 10 != 0;
            const std::string ref = std::to_string(invoiceRef++);
            const bool books = random() % 4 == 0;
            // Three lessons with books come to 13500 + 2450 cents. The Total column gets "$159.50"
            // with the sign, while the ledger row below gets "159.50" without it.
            invoice.add({ref, p.id, p.last, std::string(pick(kInstruments, random)) + " lessons",
                         books ? "Music books" : "", "", "", std::to_string(lessons), books ? "1" : "", "", "", "45",
                         books ? "24.50" : "", "", "", sub, books ? "24.50" : "", "", "",
                         std::string("$").append(money(lessons * 4500 + (books ? 2450 : 0))), dayText(issued.addDays(14)),
                         paid ? "Paid" : "", paid ? dayText(issued.addDays(10)) : "", dayText(issued)});
            if (paid) {
                ++copied;
                ledger.add({std::to_string(ledgerRef++), p.id, dayText(issued.addDays(10)),
                            money(lessons * 4500 + (books ? 2450 : 0)), "", ref, "", "",
                            "This payment was copied from the Invoice Database when the invoice was marked as paid  "
                            "(refer to invoice number in the Invoice list)"});
            }
        }
        // Lessons given (debits) and payments taken at the lesson (credits).
        for (int i = copied; i < kLedgerRowsPerYear; ++i) {
            const Pupil &p = active();
            // About four rows in five are lessons, which put 45 in the debit column and fill Show;
            // the others put 45 in Amount and name a payment method instead.
            const bool lesson = random() % 10 < 8;
            ledger.add({std::to_string(ledgerRef++), p.id, dayText(someDay()), lesson ? "" : "45",
                        lesson ? "45" : "", "", lesson ? "" : pick(kMethods, random),
                        lesson ? (random() % 20 ? "Yes" : "No") : "", lesson ? "Lesson" : "Paid at the lesson"});
        }
        // A diary page a day, about a third of its hours booked.
        for (QDate day = jan1; day.year() == year; day = day.addDays(1)) {
            std::vector<std::string> values{dayText(day)};
            // Sixteen values for the columns SixAM to NinePM. With the date before and the memo
            // after they make the 18 that page expects; another number would mark the insert as
            // failed.
            for (int hour = 0; hour < 16; ++hour) {
                if (random() % 3 == 0) {
                    const Pupil &p = active();
                    values.push_back(p.first + ' ' + p.last);
                } else {
                    values.emplace_back();
                }
            }
            values.emplace_back(pick(kMemos, random));
            page.add(values);
            ++diaryPages;
        }
    }
    // The counters hold the next unused number: after two years invoiceRef is 2200, which gives
    // 2000 invoices. The ledger starts at 1, hence the different subtraction.
    invoices = invoiceRef - 200;
    ledgerRows = ledgerRef - 1;

    // The one place where failed rows are noticed, which is enough because a failure sticks. It
    // comes before COMMIT, so a partly filled studio is never reported as made.
    for (const Insert *insert : {&student, &invoice, &ledger, &page})
        if (insert->failed())
            return done(QStringLiteral("cannot fill the studio: ") + insert->error());
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return done(QStringLiteral("cannot store the studio: ") + QString::fromUtf8(sqlite3_errmsg(db)));
    return done(QString());
}

// Finds the three columns by name, since "Select *" returns them at positions set by the schema. A
// column that isn't found keeps index -1, for which value() gives an empty string.
std::vector<Student> Studio::listOrder()
{
    // The pages' own statement, so that students with one last name come in
    // the pages' order; its columns are the table's, in the table's order.
    int id = -1, last = -1, first = -1;
    const auto columns = m_sql->rows(QStringLiteral("PRAGMA table_info(ClientDB)"));
    for (int i = 0; i < int(columns.size()); ++i) {
        // Field 1 of a table_info row is the column's name; field 0 is its number.
        const QString name = columns[size_t(i)].value(1);
        if (name == "ClientID")
            id = i;
        else if (name == "LastName")
            last = i;
        else if (name == "FirstName")
            first = i;
    }
    std::vector<Student> order;
    for (const QStringList &row : m_sql->rows(QStringLiteral("Select * From ClientDB ORDER by LastName")))
        order.push_back({row.value(id), row.value(last), row.value(first)});
    return order;
}

// The table and the condition become part of the SQL as they stand, so they must be valid SQL
// text, while values are handed over separately. The default condition "1" is true for every row
// and counts the whole table.
int Studio::count(const QString &table, const QString &where, const QStringList &values)
{
    return m_sql->value("SELECT count(*) FROM " + table + " WHERE " + where, values).toInt();
}

} // namespace velmora::bench
