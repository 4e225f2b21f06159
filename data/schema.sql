-- The program's database file: five tables, every value text.
-- The program itself never creates or changes a table; the file is made from this once.

CREATE TABLE ClientDB (
  ClientID TEXT, FirstName TEXT, LastName TEXT, StreetName TEXT, Suburb TEXT, Zip TEXT, City TEXT,
  EMail TEXT, Fax TEXT, PhoneHome TEXT, PhoneWork TEXT, DOB TEXT, Comments TEXT, appnt TEXT,
  Clinxtr1 TEXT, Clinxtr2 TEXT, Clinxt3 TEXT,
  BillFirstName TEXT, BillLastName TEXT, BillStreetName TEXT, BillSuburb TEXT, BillZip TEXT,
  BillCity TEXT, BillEMail TEXT, BillFax TEXT, BillPhoneHome TEXT, BillPhoneWork TEXT, BillComments TEXT
);

CREATE TABLE DiaryDB (
  Date TEXT, SixAM TEXT, SevenAM TEXT, EightAM TEXT, NineAM TEXT, TenAM TEXT, ElevenAM TEXT,
  TwelveAM TEXT, OnePM TEXT, TwoPM TEXT, ThreePM TEXT, FourPM TEXT, FivePM TEXT, SixPM TEXT,
  SevenPM TEXT, EightPM TEXT, NinePM TEXT, Memos TEXT
);

CREATE TABLE InvoiceDB (
  RefID TEXT, ClientID TEXT, Name TEXT,
  Description TEXT, Descrpt2 TEXT, Descript3 TEXT, Descrpt4 TEXT,
  Quantity TEXT, Quantity2 TEXT, Quantity3 TEXT, Quantity4 TEXT,
  UnitPrice TEXT, UnitPrice2 TEXT, UnitPrice3 TEXT, UnitPrice4 TEXT,
  SubTotal TEXT, SubTotal2 TEXT, SubTotal3 TEXT, SubTotal4 TEXT,
  Total TEXT, DateDue TEXT, Paid TEXT, Paidate TEXT, Invxtr1 TEXT
);

CREATE TABLE HeadingDB (
  Name TEXT, Address TEXT, Phone TEXT, counter TEXT
);

CREATE TABLE AttendanceDB (
  RefID TEXT, ClientID TEXT, Date TEXT, Amount TEXT, Attndxtr1 TEXT, Attndxtr2 TEXT,
  Method TEXT, Show TEXT, Comments TEXT
);

-- The lookups by key. The program makes these same lines at start-up on a file
-- that lacks them (a file restored from an older backup); it reads them from
-- here when it is built, so keep each on one line, ending in a semicolon.
CREATE INDEX IF NOT EXISTS ClientDB_ClientID ON ClientDB (ClientID);
CREATE INDEX IF NOT EXISTS AttendanceDB_ClientID ON AttendanceDB (ClientID);
CREATE INDEX IF NOT EXISTS InvoiceDB_ClientID ON InvoiceDB (ClientID);
CREATE INDEX IF NOT EXISTS InvoiceDB_RefID ON InvoiceDB (RefID);
CREATE INDEX IF NOT EXISTS DiaryDB_Date ON DiaryDB (Date COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS AttendanceDB_RefID ON AttendanceDB (RefID);
-- The students in last-name order, and the highest numbers of the keys.
CREATE INDEX IF NOT EXISTS ClientDB_LastName ON ClientDB (LastName);
CREATE INDEX IF NOT EXISTS ClientDB_ClientNumber ON ClientDB (CAST(ClientID AS INTEGER));
CREATE INDEX IF NOT EXISTS InvoiceDB_ClientNumber ON InvoiceDB (CAST(ClientID AS INTEGER));
CREATE INDEX IF NOT EXISTS AttendanceDB_ClientNumber ON AttendanceDB (CAST(ClientID AS INTEGER));
CREATE INDEX IF NOT EXISTS AttendanceDB_RefNumber ON AttendanceDB (CAST(RefID AS INTEGER));
-- The invoice list's order, by number and then by the text of the number; it
-- also gives the highest invoice number.
CREATE INDEX IF NOT EXISTS InvoiceDB_ListOrder ON InvoiceDB (CAST(RefID AS INTEGER), RefID);
-- The invoice number a paid invoice's ledger copy carries.
CREATE INDEX IF NOT EXISTS AttendanceDB_CopyNumber ON AttendanceDB (CAST(Attndxtr2 AS INTEGER));

-- The single heading row: the invoice form's prompts, which the teacher types
-- over with her own name, address and numbers; the launch counter starts empty.
INSERT INTO HeadingDB (Name, Address, Phone, counter)
  VALUES ('YOUR NAME SHOULD BE TYPED HERE', 'Your Address goes here', 'Business numbers and details are entered here', '');
