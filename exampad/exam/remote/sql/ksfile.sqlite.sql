-- The remote grading table in a SQLite file, for one machine without a
-- server. The program creates it when the file has none; ktime keeps
-- milliseconds so the newest row of a key is found first.
CREATE TABLE IF NOT EXISTS ksfile (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    kzcm    TEXT    NOT NULL,
    kclass  TEXT    NOT NULL,
    kfname1 TEXT    NOT NULL,
    kaname  TEXT    NOT NULL,
    kfenzhi INTEGER NOT NULL,
    ksuiji  TEXT    NOT NULL,
    kfile1  BLOB,
    kfname2 TEXT    NOT NULL,
    kfile2  BLOB,
    kanswer BLOB,
    kscore  REAL    NOT NULL DEFAULT -1,
    kerror  TEXT,
    ktime   TEXT    NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now'))
);
CREATE INDEX IF NOT EXISTS ksfile_key ON ksfile (kzcm, ksuiji, ktime DESC);
